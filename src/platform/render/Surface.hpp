#pragma once
// What a shape's faces are made of, which picks its layer of the surface textures. The scenes
// name no surface: it follows from the shape's kind and its colour, so a green box is moss and
// a grey one stone, and the parts of a character stay plain.
#include "platform/core/Math.hpp"
#include "platform/render/PrimitiveType.hpp"

enum class Surface { Plain, Moss, Mud, Planks, Stone, Bark, Water };

namespace SurfaceOf {
constexpr int kCount = 7;
// `extents`: the shape's size in the world along its own axes.
Surface Shape(PrimitiveType type, const Color& color, const Vector3& extents);
// Props that stand on the ground darken toward their foot, where light reaches them least.
bool ShadedAtFoot(PrimitiveType type);
}  // namespace SurfaceOf
