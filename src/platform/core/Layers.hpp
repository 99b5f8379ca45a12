#pragma once
// The 32 object layers by name, and masks of them.
#include <array>
#include <cstdint>
#include <string_view>

// Names of the layers the game uses; unnamed layers are reached by number.
inline constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI", "", "",
    "Ground", "Block", "Player", "Enemy", "Trigger", "Weapon", "Minimap", "Props",
    "Alert", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};

// The layer with this name, or -1.
inline int LayerFromName(std::string_view name) {
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (!kLayerNames[i].empty() && kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

// A set of layers, one bit per layer.
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    static constexpr LayerMask All() { return {0xffffffffu}; }
    bool operator==(const LayerMask&) const = default;
};
