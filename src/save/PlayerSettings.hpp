#pragma once
// What the player chose on the settings panel: volumes, the stick's dead zone, the look and
// placement of the on-screen controls. Kept in a file of its own (see SettingsFile).
#include <map>
#include <string>

#include "platform/core/Math.hpp"

// Where each on-screen control sits: control name -> anchored position in canvas units.
using ControlPositions = std::map<std::string, Vector2>;

struct PlayerSettings {
    static constexpr float kMaxDeadZone = 0.5f;
    static constexpr float kMinControlScale = 0.6f;
    static constexpr float kMaxControlScale = 1.5f;
    static constexpr float kMinControlOpacity = 0.3f;
    // Far more layouts (a screen shape and a hand each) and controls than one player's devices and
    // the game have.
    static constexpr size_t kMaxLayouts = 32;
    static constexpr size_t kMaxLayoutControls = 16;

    float musicVolume = 1;     // background loops and menu music, 0..1
    float effectsVolume = 1;   // every other sound, 0..1
    float deadZone = 0.1f;     // fraction of full stick deflection that counts as rest, 0..0.5
    float controlScale = 1;    // size of the on-screen stick and buttons, 0.6..1.5
    float controlOpacity = 1;  // how solid the on-screen controls look, 0.3..1
    bool leftHanded = false;   // stick on the right, buttons on the left
    // Moved controls per screen shape: AspectKey(width, height) -> positions. A shape with no
    // entry uses the layout of the scene file.
    std::map<std::string, ControlPositions> layouts;

    // Keeps `moved` as the layout under `key` (none when it is empty). A new key past kMaxLayouts
    // takes the place of another key's layout.
    void KeepLayout(const std::string& key, const ControlPositions& moved);
    // Brings every field into its range; a value that is not a number takes its default and a
    // position that is not finite is dropped.
    void Clamp();

    bool operator==(const PlayerSettings&) const = default;
};

// The screen's shape as "<long side per 9 of the short side>:9", to the nearest half:
// 1920x1080 -> "16:9", 1560x720 -> "19.5:9", 1024x768 -> "12:9". Portrait and landscape give the
// same key (the game is always landscape); an empty screen gives "16:9".
std::string AspectKey(int width, int height);
