#pragma once
// Trees and stones placed from one mesh each still differ: each gets its own turn, girth, height,
// lean and shade, drawn from the renderer's own random numbers seeded by where it stands (never
// the game's), so a prop looks the same every frame and every run. Looks only: nothing the game
// reads moves.
#include "platform/core/Math.hpp"
#include "platform/render/PrimitiveType.hpp"

namespace PropVariety {
// Whether `type` is varied at all.
bool Varies(PrimitiveType type);
struct Look {
    glm::mat4 model;  // the prop's model with its own shape applied, its foot where it was
    Color color;
    float grow = 1;  // how much its bounding radius grows
};
// `model` maps the unit box to the prop in the world.
Look For(PrimitiveType type, const glm::mat4& model, const Color& color);
}  // namespace PropVariety
