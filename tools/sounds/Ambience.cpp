#include "Ambience.hpp"

#include <cmath>

namespace {
// A swell between 0 and 1 that turns `cycles` times over the loop of n samples.
float Swell(size_t i, size_t n, float cycles, float phase) {
    return 0.5f + 0.5f * std::sin(2 * kPi * (cycles * static_cast<float>(i) / static_cast<float>(n) + phase));
}

// Runs `filter(i, x)` over the loop's noise twice and keeps the second turn, so the loop is seamless.
template <typename Filter>
Samples Loop(size_t n, Rng& rng, Filter filter) {
    Samples noise(n);
    for (float& x : noise) x = rng.Bipolar();
    Samples out(n);
    for (int turn = 0; turn < 2; ++turn)
        for (size_t i = 0; i < n; ++i) out[i] = filter(i, noise[i]);
    return out;
}

// Adds `src` at `at` around a loop.
void AddWrapped(Samples& loop, const Samples& src, size_t at) {
    for (size_t i = 0; i < src.size(); ++i) loop[(at + i) % loop.size()] += src[i];
}

// A frog's croak: a buzz of rounded glottal pulses through a throat resonance, rising then
// falling; rounded so the buzz stays in the throat's band instead of clicking.
Samples Croak(float pulseHz, float throatHz, float seconds) {
    const size_t n = static_cast<size_t>(SamplesFor(seconds));
    Samples out(n);
    Svf throat, soft;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(n);
        phase += pulseHz * (0.9f + 0.2f * p) / kRate;
        const float at = static_cast<float>(phase - std::floor(phase));
        const float pulse = at < 0.3f ? std::sin(kPi * at / 0.3f) : 0.0f;
        out[i] = Bell(p, 0.3f) * soft.Process(throat.Process(pulse, throatHz, 6).band, 1800, 0.7f).low;
    }
    return out;
}

// A peeper's call: a high whistle sliding up.
Samples Peep(float hz, float seconds) {
    const size_t n = static_cast<size_t>(SamplesFor(seconds));
    Samples out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(n);
        phase += hz * (0.85f + 0.2f * p) / kRate;
        out[i] = Bell(p, 0.6f) * static_cast<float>(std::sin(2 * 3.14159265358979 * phase));
    }
    return out;
}

// A bubble: a small sine whose pitch climbs as it rises, gone in a few milliseconds.
Samples Bubble(float hz) {
    const size_t n = static_cast<size_t>(SamplesFor(0.05f));
    Samples out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += hz * (1 + 12 * t) / kRate;
        const float edges = std::fmin(1.0f, t / 0.002f) * (1 - static_cast<float>(i) / static_cast<float>(n));
        out[i] = edges * Decay(t, 0.012f) * static_cast<float>(std::sin(2 * 3.14159265358979 * phase));
    }
    return out;
}
}  // namespace

Samples WindBedSound(Rng& rng) {
    const size_t n = static_cast<size_t>(SamplesFor(6));
    Svf body, whistle;
    return Loop(n, rng, [&](size_t i, float x) {
        const float gust = 0.6f * Swell(i, n, 1, 0) + 0.4f * Swell(i, n, 3, 0.3f);
        const float rush = body.Process(x, 250 + 650 * gust, 0.6f).low;
        const float thin = whistle.Process(x, 1100 + 300 * Swell(i, n, 2, 0.1f), 12).band;
        return (0.35f + 0.65f * gust) * rush + 0.25f * gust * gust * thin;
    });
}

Samples WaterBedSound(Rng& rng) {
    const size_t n = static_cast<size_t>(SamplesFor(5));
    Svf lap;
    Samples out = Loop(n, rng, [&](size_t i, float x) {
        const float waves = 0.5f * Swell(i, n, 4, 0) + 0.5f * Swell(i, n, 7, 0.45f);
        return (0.2f + 0.8f * waves * waves) * lap.Process(x, 520, 1.4f).band;
    });
    for (int k = 0; k < 9; ++k) {
        Samples b = Bubble(rng.Range(500, 1400));
        for (float& s : b) s *= rng.Range(0.2f, 0.5f);
        AddWrapped(out, b, static_cast<size_t>(rng.Range(0, static_cast<float>(n))));
    }
    return out;
}

Samples FrogBedSound(Rng& rng) {
    const size_t n = static_cast<size_t>(SamplesFor(7));
    Samples out(n, 0.0f);
    // The faint marsh between the calls, so the bed is never dead quiet.
    Svf floor;
    const Samples hush = Loop(n, rng, [&](size_t, float x) { return 0.02f * floor.Process(x, 300, 0.7f).low; });
    for (size_t i = 0; i < n; ++i) out[i] = hush[i];
    struct Caller {
        float pulseHz, throatHz, seconds, level;
        int calls;
    };
    const Caller croakers[] = {{24, 520, 0.28f, 1.0f, 4}, {33, 780, 0.2f, 0.7f, 5}};
    for (const Caller& c : croakers)
        for (int k = 0; k < c.calls; ++k) {
            Samples call = Croak(c.pulseHz * rng.Range(0.95f, 1.05f), c.throatHz, c.seconds);
            for (float& s : call) s *= c.level * rng.Range(0.6f, 1.0f);
            AddWrapped(out, call, static_cast<size_t>(rng.Range(0, static_cast<float>(n))));
        }
    for (int k = 0; k < 6; ++k) {
        Samples peep = Peep(rng.Range(2600, 3100), 0.09f);
        for (float& s : peep) s *= 0.15f;
        AddWrapped(out, peep, static_cast<size_t>(rng.Range(0, static_cast<float>(n))));
    }
    return out;
}
