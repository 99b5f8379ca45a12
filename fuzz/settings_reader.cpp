// Feeds arbitrary bytes to the player's settings reader as a settings file: it must give settings
// within their ranges, and bounded, whatever the file holds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Log.hpp"
#include "save/SettingsFile.hpp"

namespace {
bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    const PlayerSettings s =
        SettingsFile::FromText(std::string(reinterpret_cast<const char*>(data), size), "settings.json");
    bool sound = InRange(s.musicVolume, 0, 1) && InRange(s.effectsVolume, 0, 1) &&
                 InRange(s.deadZone, 0, PlayerSettings::kMaxDeadZone) &&
                 InRange(s.controlScale, PlayerSettings::kMinControlScale, PlayerSettings::kMaxControlScale) &&
                 InRange(s.controlOpacity, PlayerSettings::kMinControlOpacity, 1) &&
                 s.layouts.size() <= PlayerSettings::kMaxLayouts;
    for (const auto& [aspect, positions] : s.layouts) {
        sound = sound && !positions.empty() && positions.size() <= PlayerSettings::kMaxLayoutControls;
        for (const auto& [control, at] : positions) sound = sound && std::isfinite(at.x) && std::isfinite(at.y);
    }
    if (!sound || Log::Lines().size() > 1) std::abort();  // out of range, unbounded, or more than one line
    Log::Clear();
    return 0;
}
