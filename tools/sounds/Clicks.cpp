/*
 * Builds a click sample by sample from a damped sine, an optional echo and a burst of filtered
 * noise, and returns the sum without normalising it.
 */
#include "Clicks.hpp"

#include <cmath>

Samples ClickSound(float pitchHz, float seconds, bool second, Rng& rng) {
    const int n = SamplesFor(seconds);
    Samples out(static_cast<size_t>(n));
    Svf tick;
    const float gap = 0.035f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float blip = std::sin(2 * kPi * pitchHz * t) * Decay(t, 0.012f) * std::fmin(1.0f, t / 0.0015f);
        float echo = 0;
        // The echo starts 35 ms in, at 1.5 times the pitch: 1000 Hz is answered at 1500 Hz.
        if (second && t > gap) {
            const float u = t - gap;
            echo = 0.45f * std::sin(2 * kPi * pitchHz * 1.5f * u) * Decay(u, 0.01f) * std::fmin(1.0f, u / 0.0015f);
        }
        const float edge = tick.Process(rng.Bipolar(), 3000, 1.0f).band * Decay(t, 0.003f);
        out[static_cast<size_t>(i)] = blip + echo + 0.3f * edge;
    }
    return out;
}
