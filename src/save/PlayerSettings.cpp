/*
 * Brings the settings into range and maintains the moved-control layouts, which are keyed by
 * screen shape. Clamp pulls numbers to the nearest bound, and both Clamp and KeepLayout remove a
 * layout left without positions, so an empty one is not kept.
 */
#include "save/PlayerSettings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
// A number in [lo, hi]; not-a-number becomes the default.
float Within(float value, float lo, float hi, float fallback) {
    // Tested first because not-a-number compares false with both bounds, so std::clamp would hand
    // it straight back.
    if (std::isnan(value)) return fallback;
    return std::clamp(value, lo, hi);
}
}  // namespace

void PlayerSettings::Clamp() {
    const PlayerSettings defaults;
    musicVolume = Within(musicVolume, 0, 1, defaults.musicVolume);
    effectsVolume = Within(effectsVolume, 0, 1, defaults.effectsVolume);
    deadZone = Within(deadZone, 0, kMaxDeadZone, defaults.deadZone);
    controlScale = Within(controlScale, kMinControlScale, kMaxControlScale, defaults.controlScale);
    controlOpacity = Within(controlOpacity, kMinControlOpacity, 1, defaults.controlOpacity);
    for (auto& [aspect, positions] : layouts)
        std::erase_if(positions, [](const auto& entry) {
            return !std::isfinite(entry.second.x) || !std::isfinite(entry.second.y);
        });
    std::erase_if(layouts, [](const auto& entry) { return entry.second.empty(); });
}

void PlayerSettings::KeepLayout(const std::string& key, const ControlPositions& moved) {
    if (moved.empty()) {
        layouts.erase(key);
        return;
    }
    // The layout given up is the first in key order, not the oldest; replacing a key already
    // present evicts nothing, even at the limit.
    if (!layouts.count(key) && layouts.size() >= kMaxLayouts) layouts.erase(layouts.begin());
    layouts[key] = moved;
}

std::string AspectKey(int width, int height) {
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    if (shortSide <= 0) return "16:9";
    // Halves of a ninth: 1560x720 is 19.5:9, 2400x1080 is 20:9.
    const long halves = std::lround(18.0 * longSide / shortSide);
    // 1560x720 gives 39 halves, which is odd: 39 / 2 is 19 and the text is "19.5:9".
    if (halves % 2 == 0) return fmt::format("{}:9", halves / 2);
    return fmt::format("{}.5:9", halves / 2);
}
