#pragma once
// How a kind of character is dressed beyond its rig's own shapes, from assets/looks/characters.json:
// shapes added on its joints (brows, boots, hair, rags), the colours and crispness of its rig's
// shapes, a lean the drawing adds to its pose, and its variants (colour swaps, and added shapes only some wear). Only
// the drawing reads it: colliders, weapon volumes and every rule keep the rig as it is.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/PrimitiveType.hpp"

struct CharacterLook {
    // A shape the look adds, placed in the space of one of the rig's objects.
    struct Extra {
        std::string on;  // the object's name
        PrimitiveType type = PrimitiveType::Box;
        Vector3 position{0, 0, 0};
        Vector3 rotation{0, 0, 0};  // Euler degrees
        Vector3 size{0.1f, 0.1f, 0.1f};
        Color color;
        bool crisp = false;        // kept as its own hard shape instead of melting into the skin
        unsigned variants = ~0u;   // bit v set: variant v wears it
    };

    std::string name;
    std::string source;  // the look's own text, so a changed look makes a new skin
    std::vector<std::string> tags, names;  // the characters it dresses: by tag, or by object name
    std::map<std::string, Color> recolour; // a rig shape's colour, by its object's name
    std::vector<std::string> crisp;        // rig shapes kept hard
    // A turn (Euler degrees) the drawing adds to a joint on top of its pose: a hunch, a slouch.
    std::map<std::string, Vector3> lean;
    std::vector<Extra> extras;
    // Per variant: colours swapped, keyed by the shape colour they replace ("#RRGGBB").
    std::vector<std::map<std::string, Color>> variants;
    // Colours that glow (eyes): drawn as they are, unlit.
    std::vector<std::string> glowing;

    int variantCount() const { return variants.empty() ? 1 : static_cast<int>(variants.size()); }
    bool IsCrisp(const std::string& shape) const;
    bool Glows(const std::string& hex) const;
};

class CharacterLooks {
public:
    // Reads every look in `text` (the file's contents); false with `error` naming the fault.
    bool Parse(const std::string& text, std::string& error);
    // Reads assets/looks/characters.json once; a missing or bad file is logged and dresses nobody.
    static const CharacterLooks& Shared();
    // The look for a character with this tag and object name, or nullptr.
    const CharacterLook* For(const std::string& tag, const std::string& name) const;
    size_t size() const { return looks_.size(); }

private:
    std::vector<CharacterLook> looks_;
};
