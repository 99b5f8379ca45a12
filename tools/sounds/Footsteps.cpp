/*
 * Builds each footstep sample by sample from a falling sine thud and filtered noise, each under
 * its own envelope. The filters and phases live in the function for one step, so they start at
 * rest every time. All randomness comes from the caller's rng, so successive steps from the same
 * generator differ.
 */
#include "Footsteps.hpp"

#include <cmath>

namespace {
// The heel's low thud, its pitch falling from `fromHz` to `toHz`.
float Thud(float t, float fromHz, float toHz, float tau, double& phase) {
    // The phase is summed in cycles because the pitch moves; the caller must keep it and call once
    // per sample, in order. From 160 to 95 Hz, the pitch is about 119 Hz after 10 ms.
    phase += (toHz + (fromHz - toHz) * Decay(t, 0.01f)) / kRate;
    return Decay(t, tau) * static_cast<float>(std::sin(2 * 3.14159265358979 * phase));
}
}  // namespace

Samples BoardStepSound(Rng& rng) {
    const int n = SamplesFor(0.22f);
    Samples out(static_cast<size_t>(n));
    Svf board, hollow;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = rng.Bipolar();
        const float knock = board.Process(x, 650, 4).band * Decay(t, 0.035f);
        const float body = hollow.Process(x, 220, 8).band * Decay(t, 0.06f);
        out[static_cast<size_t>(i)] = 0.8f * Thud(t, 160, 95, 0.03f, phase) + knock + 0.6f * body;
    }
    return out;
}

Samples MudStepSound(Rng& rng) {
    const int n = SamplesFor(0.28f);
    Samples out(static_cast<size_t>(n));
    Svf squelch;
    double phase = 0, pop = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float p = static_cast<float>(i) / static_cast<float>(n);
        // The mud closes over the boot: the wet band sweeps down, then the suck as it lets go.
        const float wet = squelch.Process(rng.Bipolar(), 1400 - 1000 * p, 3).band * Bell(p, 0.25f);
        pop += (180 + 250 * std::fmax(0.0f, p - 0.6f)) / kRate;
        // The last 40% of the step is stretched to 0..1 for the bell, which starts from zero and
        // peaks at p = 0.72.
        const float suck = p > 0.6f ? Bell((p - 0.6f) / 0.4f, 0.3f) * static_cast<float>(std::sin(2 * 3.14159265358979 * pop)) : 0;
        out[static_cast<size_t>(i)] = 0.6f * Thud(t, 110, 70, 0.04f, phase) + wet + 0.25f * suck;
    }
    return out;
}

Samples StoneStepSound(Rng& rng) {
    const int n = SamplesFor(0.16f);
    Samples out(static_cast<size_t>(n));
    Svf heel, grit;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = rng.Bipolar();
        const float click = heel.Process(x, 2800, 1.5f).band * Decay(t, 0.008f);
        // Sand and small stones crunching: sparse crackles dying out.
        const float crackle = rng.Next() % 9 == 0 ? grit.Process(x, 4500, 1).band : grit.Process(0, 4500, 1).band;
        // The grit filter runs on zeros between crackles, so each one rings out instead of
        // freezing until the next.
        out[static_cast<size_t>(i)] = 0.5f * Thud(t, 130, 90, 0.018f, phase) + click + 0.7f * crackle * Decay(t, 0.05f);
    }
    return out;
}
