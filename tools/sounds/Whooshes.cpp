#include "Whooshes.hpp"

#include <cmath>

Samples SwishSound(Rng& rng) {
    const int n = SamplesFor(0.38f);
    Samples out(static_cast<size_t>(n));
    Svf body, edge;
    for (int i = 0; i < n; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(n);
        const float bell = Bell(p, 0.42f);
        const float noise = rng.Bipolar();
        // The centre climbs from 450 Hz to about 3.5 kHz at the fastest point and falls again.
        const float centre = 450 + 3000 * bell;
        const float b = body.Process(noise, centre, 1.6f).band;
        const float e = edge.Process(noise, centre * 2.1f, 7.0f).band;  // the blade's thin whistle
        out[static_cast<size_t>(i)] = bell * (b + 0.35f * e);
    }
    return out;
}

Samples SpinWhooshSound(Rng& rng) {
    const int n = SamplesFor(0.8f);
    Samples out(static_cast<size_t>(n));
    Svf body, low;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float p = static_cast<float>(i) / static_cast<float>(n);
        const float whole = Bell(p, 0.45f);
        // Three passes of the blade in one turn.
        const float pass = std::pow(std::fabs(std::sin(kPi * 3.2f * t / 0.8f)), 1.5f);
        const float noise = rng.Bipolar();
        const float centre = 300 + 2200 * pass * whole;
        const float b = body.Process(noise, centre, 2.0f).band;
        const float rumble = low.Process(noise, 180, 0.8f).low;  // the body turning
        out[static_cast<size_t>(i)] = whole * (b * (0.35f + 0.65f * pass) + 0.25f * rumble);
    }
    return out;
}
