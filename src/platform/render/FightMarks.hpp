#pragma once
// What the game tells the drawing of a fight, once a frame: the fighters that have taken a blow,
// the bogs, the sword's swing, the hero's block, the last shake of the view. Only the renderer reads it; no rule does, so nothing here
// can change how a fight plays.
#include <vector>

#include "platform/core/Math.hpp"

// A fighter that has been hit: its health bar, and the flash, recoil and spark of its last blow.
struct WoundMark {
    Vector3 feet{0, 0, 0};   // the fighter's root position
    float height = 2;        // from its feet to the top of its head
    float radius = 0.4f;     // of its body round its feet
    float health = 1;        // the fraction of its full hit points left
    bool bar = true;         // whether its health bar shows (a corpse has none)
    double struckAt = -1e9;  // the game time of its last blow
    Vector3 from{0, 0, 0};   // where that blow came from
    int layer = 0;
};

// A damaging area's surface: a level rectangle round `centre`.
struct BogMark {
    Vector3 centre{0, 0, 0};
    float halfX = 1, halfZ = 1;
    int layer = 0;
};

// Where the sword's blade lay at one moment of a swing.
struct BladeSample {
    Vector3 base{0, 0, 0}, tip{0, 0, 0};
    double at = 0;  // game time
};

// The hero holding his block: where he stands and which way he faces.
struct GuardMark {
    bool up = false;
    Vector3 chest{0, 0, 0};
    Vector3 facing{0, 0, 1};
    int layer = 0;
};

struct FightMarks {
    std::vector<WoundMark> wounds;
    std::vector<BogMark> bogs;
    std::vector<BladeSample> swing;  // the blade's last places in a swing, oldest first
    int swingLayer = 0;
    GuardMark guard;
    double shakeAt = -1e9;  // the game time of the last blow taken or kill
    float shakeStrength = 0;

    // Starts a shake of the view now, unless a stronger one is still going.
    void Shake(double now, float strength);
    // The marks of the level being played; empty elsewhere.
    static FightMarks& Current();
};
