/*
 * Keeps one shared set of marks; a weaker shake replaces a stronger one only after 0.15 seconds.
 */
#include "platform/render/FightMarks.hpp"

void FightMarks::Shake(double now, float strength) {
    constexpr double kStillShaking = 0.15;
    if (now - shakeAt < kStillShaking && shakeStrength > strength) return;
    shakeAt = now;
    shakeStrength = strength;
}

FightMarks& FightMarks::Current() {
    static FightMarks marks;
    return marks;
}
