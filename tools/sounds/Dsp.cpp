/*
 * Supplies the noise, filtering, envelopes, mixing and levelling that the sound generators build
 * on. Rng and Svf carry state from call to call, so the order of calls shapes the result, while
 * the envelopes depend only on their arguments. Finish belongs last, because it sets the level
 * from a measurement of the whole buffer.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <cmath>

#include "Loudness.hpp"

uint64_t Rng::SeedOf(const std::string& name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

uint32_t Rng::Next() {
    // The shifts turn zero into zero, so a zero state would never leave it; the constructor swaps
    // a zero seed for a fixed one.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 2685821657736338717ull) >> 32);
}

Svf::Out Svf::Process(float in, float cutoffHz, float q) {
    // The tangent below shoots up as the cutoff nears half the sample rate, so the cutoff stops
    // short of it.
    const float fc = std::clamp(cutoffHz, 20.0f, 0.45f * kRate);
    const float g = std::tan(kPi * fc / kRate);
    const float k = 1.0f / std::max(q, 0.05f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = in - ic2_;
    const float v1 = a1 * ic1_ + a2 * v3;
    const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
}

float Bell(float p, float peakAt) {
    if (p <= 0 || p >= 1) return 0;
    // Warp time so the peak lands at peakAt, then a raised sine.
    const float warped = p < peakAt ? 0.5f * p / peakAt : 0.5f + 0.5f * (p - peakAt) / (1 - peakAt);
    // With peakAt 0.25, p = 0.125 warps to 0.25 and the bell stands at 0.5.
    const float s = std::sin(kPi * warped);
    return s * s;
}

float Decay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }

float Envelope(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    float e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && t > length - release) e = std::min(e, (length - t) / release);
    return e;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void Mix(Samples& dst, const Samples& src, int at, float gain) {
    if (at < 0) return;
    const size_t end = static_cast<size_t>(at) + src.size();
    if (dst.size() < end) dst.resize(end, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>(at) + i] += src[i] * gain;
}

void Finish(Samples& s, float targetLufs, bool fadeEnds) {
    constexpr float kCeiling = 0.89f;  // -1 dBFS: room for the converter's overshoot
    // Bring the loudness to the target; where that pushes a peak past the ceiling, round the peak
    // off (a soft knee) and measure again, until both hold.
    for (int pass = 0; pass < 8; ++pass) {
        const float gain = std::pow(10.0f, (targetLufs - IntegratedLoudness(s, kRate)) / 20);
        for (float& x : s) x *= gain;
        if (PeakDb(s) <= 20 * std::log10(kCeiling)) break;
        const float knee = 0.5f * kCeiling, room = kCeiling - knee;
        // Samples under the knee stay as they are; above it tanh keeps them within the ceiling, so
        // 0.89 becomes about 0.78. This costs some loudness, which the next pass makes up.
        for (float& x : s)
            if (std::fabs(x) > knee) x = std::copysign(knee + room * std::tanh((std::fabs(x) - knee) / room), x);
    }
    if (fadeEnds) {
        // Half the length is the limit, so the two ramps never overlap in a very short sound.
        const size_t fade = std::min(s.size() / 2, static_cast<size_t>(kRate / 500));  // 2 ms
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            s[i] *= g;
            s[s.size() - 1 - i] *= g;
        }
    }
}
