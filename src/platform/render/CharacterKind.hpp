#pragma once
// What one kind of character draws with: the objects of its rig's body in a fixed order, the
// joints its skin follows, its skin at two levels of detail, and a palette per variant. Made
// once per kind from the first character of it that is drawn, in its rest pose with the arms and
// legs swung a little out, so no limb melts into the body beside it.
#include <cstdint>
#include <vector>

#include "platform/core/Transform.hpp"
#include "platform/render/BodySkin.hpp"
#include "platform/render/CharacterLook.hpp"

// The objects below a rig's "Body" (itself first), depth first, each with its parent's index.
struct BodyNodes {
    std::vector<const Transform*> nodes;
    std::vector<int> parents;  // -1 for the body itself
    void Collect(const Transform& body);
    // The same for every character made from the same rig and look: the objects' names and places
    // and the shapes they draw (never a joint's turn, which the pose changes).
    uint64_t Key(const CharacterLook* look) const;
};

struct CharacterKind {
    // Palette entries per variant; the skin's colour indices point into them.
    static constexpr int kPalette = 16;
    // Joints a skin may follow.
    static constexpr int kBones = 80;
    // The grid the skin is melted on, in metres, and the triangles its melted part is thinned to
    // close up and far off.
    static constexpr float kCell = 0.035f;
    static constexpr size_t kFineTriangles = 1100, kCoarseTriangles = 260;

    struct Bone {
        int node = 0;               // in BodyNodes order
        unsigned variants = ~0u;    // the variants it shows in
        bool shape = false;         // the node draws a rig shape: hidden with that shape
        glm::mat4 inverseBind{1};   // from the character's space in the skin's pose to the node's
    };
    std::vector<Bone> bones;
    std::vector<std::vector<glm::vec4>> palettes;  // per variant; alpha 0 glows
    std::vector<glm::mat4> lean;                   // per body node: the look's added turn
    SkinMesh fine, coarse;

    int variantCount() const { return static_cast<int>(palettes.size()); }
    // vec4s in a drawn character's row: its palette, then two per joint.
    int rowSize() const { return kPalette + 2 * static_cast<int>(bones.size()); }
    // The skin of the character whose body `body` holds, dressed by `look` (may be null).
    static CharacterKind Build(const BodyNodes& body, const CharacterLook* look);
    // The parts the skin is made of (what Build melts), for tests and tools.
    static std::vector<BodyPart> Parts(const BodyNodes& body, const CharacterLook* look, CharacterKind& kind);
};
