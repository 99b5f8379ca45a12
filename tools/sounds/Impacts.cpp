/*
 * Builds the hits by layering three kinds of material: Ring for struck bars and planks, Thump for
 * the low knock and Squelch for the wet part. Each public function takes one layer as its base and
 * mixes the others into it at chosen offsets and gains. The noisy layers draw from the caller's
 * Rng, so reordering them changes the sound for a given seed. Nothing here limits the sum, which
 * can pass 1.
 */
#include "Impacts.hpp"

#include <cmath>

namespace {
struct Partial {
    float ratio;  // of the strike's base frequency
    float level;
    float tau;    // decay time constant, seconds
};

// A struck metal bar: modes that are not multiples of each other, each pair slightly detuned so
// they beat, over a short bright noise transient.
Samples Ring(float baseHz, const Partial* partials, int count, float seconds, float transient, Rng& rng) {
    const int n = SamplesFor(seconds);
    Samples out(static_cast<size_t>(n));
    Svf click;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s = 0;
        for (int k = 0; k < count; ++k) {
            const float f = baseHz * partials[k].ratio;
            // Partials this close to half the sample rate would risk folding back as false low
            // tones, so they are dropped. The highest mode used below is about 8310 Hz, under the
            // 9922.5 Hz limit.
            if (f > 0.45f * kRate) continue;
            const float d = Decay(t, partials[k].tau);
            // The second sine is 0.31% sharp, so a 610 Hz partial beats about 1.9 times a second.
            // Higher partials beat faster in proportion.
            s += partials[k].level * d * (std::sin(2 * kPi * f * t) + 0.6f * std::sin(2 * kPi * f * 1.0031f * t + 1.3f));
        }
        const float hiss = click.Process(rng.Bipolar(), 5000, 0.7f).high;
        out[static_cast<size_t>(i)] = s + transient * hiss * Decay(t, 0.006f);
    }
    return out;
}

// A low drum-like knock whose pitch drops.
Samples Thump(float fromHz, float toHz, float tau, float seconds) {
    const int n = SamplesFor(seconds);
    Samples out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = toHz + (fromHz - toHz) * Decay(t, 0.03f);
        // The falling pitch has to be summed into a phase; multiplying the current frequency by t
        // would bend the drop too far. From 220 to 90 Hz, the pitch is about 138 Hz after 30 ms.
        phase += f / kRate;
        out[static_cast<size_t>(i)] = Decay(t, tau) * static_cast<float>(std::sin(2 * 3.14159265358979 * phase));
    }
    return out;
}

Samples Squelch(Rng& rng, float seconds) {
    const int n = SamplesFor(seconds);
    Samples out(static_cast<size_t>(n));
    Svf wet, body;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float noise = rng.Bipolar();
        // A narrow resonance sweeping from 1.8 kHz down to 250 Hz: the wet "shlk".
        const float cutoff = 250 + 1550 * Decay(t, 0.06f);
        // Both filters hear the same noise sample, so the sweeping resonance and the dull body
        // move as one sound.
        const float w = wet.Process(noise, cutoff, 6.0f).band;
        const float m = body.Process(noise, 500, 0.7f).low;
        out[static_cast<size_t>(i)] = Decay(t, 0.09f) * (w * 1.2f + 0.5f * m) * Envelope(t, seconds, 0.004f, 0.05f);
    }
    // Droplets: short falling chirps scattered after the hit.
    for (int d = 0; d < 7; ++d) {
        // These three draws come in a fixed order for each droplet, after the noise of the whole
        // hit. Adding or moving one shifts the random values that follow, including those of later
        // layers.
        const float at = rng.Range(0.05f, seconds * 0.8f);
        const float f0 = rng.Range(900, 2100);
        const float len = rng.Range(0.012f, 0.03f);
        const int start = SamplesFor(at);
        for (int i = 0; i < SamplesFor(len) && start + i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Because f is multiplied by t below, the heard pitch is the slope of that product, f0
            // * (1 - t / len). It falls to zero at the end of the chirp, not to half, by when the
            // decay has left about 6% of the level.
            const float f = f0 * (1 - 0.5f * t / len);
            out[static_cast<size_t>(start + i)] += 0.25f * Decay(t, len * 0.35f) * std::sin(2 * kPi * f * t);
        }
    }
    return out;
}
}  // namespace

Samples SwordHitSound(Rng& rng) {
    const Partial modes[] = {{1.0f, 1.0f, 0.55f}, {2.756f, 0.7f, 0.35f}, {5.404f, 0.45f, 0.2f},
                             {8.933f, 0.3f, 0.12f}, {13.34f, 0.18f, 0.07f}, {1.52f, 0.25f, 0.3f}};
    // The count must match the array, since Ring reads that many entries.
    Samples out = Ring(610, modes, 6, 1.1f, 0.9f, rng);
    Mix(out, Thump(220, 90, 0.05f, 0.35f), 0, 0.5f);
    return out;
}

Samples BlockSound(Rng& rng) {
    const Partial modes[] = {{1.0f, 1.0f, 0.3f}, {2.756f, 0.8f, 0.18f}, {5.404f, 0.6f, 0.1f},
                             {8.933f, 0.35f, 0.06f}, {3.9f, 0.3f, 0.08f}};
    Samples out = Ring(930, modes, 5, 0.6f, 1.4f, rng);
    Mix(out, Thump(180, 70, 0.04f, 0.3f), 0, 0.9f);
    return out;
}

Samples BloodSound(Rng& rng) {
    Samples out = Thump(140, 50, 0.07f, 0.45f);
    Mix(out, Squelch(rng, 0.45f), 0, 0.9f);
    return out;
}

Samples GateBloodSound(Rng& rng) {
    // Planks: low, quickly damped modes. Fittings: a short metallic rattle.
    const Partial wood[] = {{1.0f, 1.0f, 0.22f}, {2.21f, 0.6f, 0.14f}, {3.58f, 0.4f, 0.09f}, {5.6f, 0.2f, 0.05f}};
    const Partial iron[] = {{1.0f, 0.5f, 0.12f}, {2.76f, 0.4f, 0.08f}, {5.4f, 0.3f, 0.05f}};
    Samples out = Ring(96, wood, 4, 0.9f, 0.4f, rng);
    // The fittings answer 10 ms after the planks and the squelch 20 ms after, so the ear hears
    // wood first. All the added layers end within the planks' 0.9 s, so the length stays the same.
    Mix(out, Ring(1250, iron, 3, 0.4f, 0.2f, rng), SamplesFor(0.01f), 0.35f);
    Mix(out, Thump(110, 45, 0.12f, 0.5f), 0, 0.9f);
    Mix(out, Squelch(rng, 0.45f), SamplesFor(0.02f), 0.7f);
    return out;
}
