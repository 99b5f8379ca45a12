#pragma once
// The dead zone of a stick axis, the same for the on-screen stick and a game pad's.
#include <algorithm>
#include <cmath>

// An axis value (-1..1) with the band |value| <= deadZone around the centre turned to 0; outside
// it the value is rescaled so it rises from 0 at the band's edge and full deflection still gives 1.
inline float ApplyDeadZone(float value, float deadZone) {
    const float v = std::clamp(value, -1.0f, 1.0f);
    const float zone = std::clamp(deadZone, 0.0f, 0.95f);  // a whole stick of dead zone would steer nothing
    const float mag = std::fabs(v);
    if (mag <= zone) return 0.0f;
    return std::copysign((mag - zone) / (1.0f - zone), v);
}
