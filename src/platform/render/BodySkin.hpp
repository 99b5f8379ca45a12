#pragma once
// A character's body as one skin: the rounded shapes of its rig melted into each other (a smooth
// union of their distance fields, sampled on a grid and meshed along its zero surface), every
// vertex bound to the two shapes nearest it, so it bends between their joints; small and hard
// things (eyes, a sword, a badge) stay crisp shapes of their own, bound to one joint each.
// Built once per kind of character, on the CPU; the GPU poses it.
#include <cstdint>
#include <vector>

#include "platform/render/PrimitiveType.hpp"

struct BodyPart {
    PrimitiveType type = PrimitiveType::Box;
    // From the part's own space (the shape centred on its origin, unscaled) to the character's,
    // in the pose the skin is made in: turns and moves only.
    glm::mat4 bind{1};
    Vector3 size{1, 1, 1};  // the shape's full extents
    int bone = 0;           // the joint it follows
    int colour = 0;         // its entry in the character's palette
    bool blended = true;    // melts into the skin; otherwise a crisp shape of its own
    bool seenFar = true;    // a crisp part still drawn on the coarse skin
};

struct SkinVertex {
    Vector3 position;
    Vector3 normal;
    uint8_t bones[2] = {0, 0};
    uint8_t colours[2] = {0, 0};
    float boneMix = 0;    // how much of the second bone
    float colourMix = 0;  // how much of the second colour
};

struct SkinMesh {
    std::vector<SkinVertex> vertices;
    std::vector<uint16_t> indices;  // counter-clockwise seen from outside
    size_t triangleCount() const { return indices.size() / 3; }
};

class BodySkin {
public:
    // The melted skin of the blended `parts`, sampled every `cell` metres, shapes melting over
    // `blend` metres: a closed surface.
    static SkinMesh Melt(const std::vector<BodyPart>& parts, float cell, float blend);
    // Adds the crisp parts to `mesh`, at PrimitiveMesh's level of detail `detail`; on a coarse
    // skin only those seen far.
    static void AddCrisp(const std::vector<BodyPart>& parts, int detail, bool coarse, SkinMesh& mesh);
    // The signed distance from a point in the character's space to one part (negative inside).
    static float Distance(const BodyPart& part, const Vector3& point);
};
