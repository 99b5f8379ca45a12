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
    // The same for every character made from the same rig and look.
    uint64_t Key(const CharacterLook* look) const;
};

struct CharacterKind {
    // Palette entries per variant; the skin's colour indices point into them.
    static constexpr int kPalette = 16;
    // Joints a skin may follow.
    static constexpr int kBones = 80;
    // The cell of the fine skin and of the coarse one, in metres.
    static constexpr float kFineCell = 0.035f, kCoarseCell = 0.075f;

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
    // The skin of the character whose body `body` holds, dressed by `look` (may be null).
    static CharacterKind Build(const BodyNodes& body, const CharacterLook* look);
    // The parts the skin is made of (what Build melts), for tests and tools.
    static std::vector<BodyPart> Parts(const BodyNodes& body, const CharacterLook* look, CharacterKind& kind);
};
