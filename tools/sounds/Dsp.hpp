#pragma once
// Small signal-processing helpers for the sound generator: a seeded noise source, a resonant
// filter, envelopes and the buffer type every generator returns.
#include <cstdint>
#include <string>
#include <vector>

// Every sound is 16-bit mono at this rate.
inline constexpr int kRate = 22050;
inline constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

inline int SamplesFor(float seconds) { return static_cast<int>(seconds * kRate + 0.5f); }

// A seeded noise source (xorshift64*): the same seed gives the same sound on every build.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // A seed derived from a sound's name.
    static uint64_t SeedOf(const std::string& name);
    uint32_t Next();
    // Uniform in [-1, 1].
    float Bipolar() { return static_cast<float>(Next()) / 2147483648.0f - 1.0f; }
    // Uniform in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * (static_cast<float>(Next()) / 4294967296.0f); }

private:
    uint64_t state_;
};

// A state-variable filter (trapezoidal form): low-, band- and high-pass outputs at once, stable
// while its cutoff moves every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float in, float cutoffHz, float q);

private:
    float ic1_ = 0, ic2_ = 0;
};

// 0 → 1 → 0 over p in 0..1 with its peak at `peakAt` (a smooth, skewed bell).
float Bell(float p, float peakAt);
// Exponential decay with time constant tau seconds.
float Decay(float t, float tau);
// Linear attack over `attack` seconds, then flat, then a linear release over the last `release` seconds.
float Envelope(float t, float length, float attack, float release);
float Lerp(float a, float b, float t);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midi);

// Adds `src` into `dst` from sample `at` on (growing `dst` as needed), scaled by `gain`.
void Mix(Samples& dst, const Samples& src, int at, float gain = 1);
// Sets the loudness to `targetLufs` with no sample past -1 dBFS; short fades at both ends stop clicks.
void Finish(Samples& s, float targetLufs, bool fadeEnds = true);
