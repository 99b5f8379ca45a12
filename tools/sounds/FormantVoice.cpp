/*
 * Synthesises a voice by adding sine harmonics whose levels follow the vowel's resonances, then
 * mixing in noise filtered through the same formants. For each sample, SynthVoice finds its place
 * in the voiced part, interpolates pitch and vowel there, advances one running phase and applies
 * the envelopes. Harmonic levels are refreshed less often than the samples, while filters, pitch
 * wander and phase carry over from sample to sample, so the loop must run in order.
 */
#include "FormantVoice.hpp"

#include <algorithm>
#include <cmath>

namespace Vowels {
const Vowel A{{730, 1090, 2440, 3400}, {90, 110, 170, 250}, {1.0f, 0.6f, 0.3f, 0.15f}};
const Vowel O{{570, 840, 2410, 3300}, {80, 100, 160, 250}, {1.0f, 0.55f, 0.2f, 0.1f}};
const Vowel U{{300, 870, 2240, 3300}, {70, 100, 150, 250}, {1.0f, 0.35f, 0.12f, 0.06f}};
const Vowel E{{530, 1840, 2480, 3500}, {80, 110, 160, 250}, {1.0f, 0.5f, 0.35f, 0.15f}};
const Vowel I{{270, 2290, 3010, 3700}, {60, 110, 170, 250}, {1.0f, 0.35f, 0.3f, 0.15f}};
const Vowel UH{{640, 1190, 2390, 3400}, {90, 110, 160, 250}, {1.0f, 0.55f, 0.25f, 0.1f}};
const Vowel ER{{490, 1350, 1690, 3300}, {80, 110, 140, 250}, {1.0f, 0.5f, 0.45f, 0.1f}};
}  // namespace Vowels

namespace {
// Points must be in ascending time. Before the first and after the last, the end values hold; no
// points at all gives 100 Hz. For {0, 68}, {0.6, 100}, p = 0.3 is halfway along the span and
// returns 84 Hz. Two points at the same time make a jump.
float PitchAt(const std::vector<std::pair<float, float>>& pts, float p) {
    if (pts.empty()) return 100;
    if (p <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i)
        if (p <= pts[i].first) {
            const float span = pts[i].first - pts[i - 1].first;
            return Lerp(pts[i - 1].second, pts[i].second, span > 0 ? (p - pts[i - 1].first) / span : 1);
        }
    return pts.back().second;
}

Vowel VowelAt(const std::vector<std::pair<float, Vowel>>& pts, float p) {
    if (pts.empty()) return Vowels::A;
    if (p <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i)
        if (p <= pts[i].first) {
            const float span = pts[i].first - pts[i - 1].first;
            const float f = span > 0 ? (p - pts[i - 1].first) / span : 1;
            Vowel v{};
            // Blending centre, bandwidth and level separately makes the resonances themselves
            // slide; a crossfade of two finished sounds would leave both sets audible.
            for (int k = 0; k < 4; ++k) {
                v.hz[k] = Lerp(pts[i - 1].second.hz[k], pts[i].second.hz[k], f);
                v.bw[k] = Lerp(pts[i - 1].second.bw[k], pts[i].second.bw[k], f);
                v.gain[k] = Lerp(pts[i - 1].second.gain[k], pts[i].second.gain[k], f);
            }
            return v;
        }
    return pts.back().second;
}

// The tract's response at frequency f: a sum of second-order resonances.
float Response(const Vowel& v, float f, float tract, float widen) {
    float h = 0.02f;
    for (int k = 0; k < 4; ++k) {
        const float F = v.hz[k] * tract;
        const float B = v.bw[k] * widen * tract;
        // x is 0 at the centre and near 1 half a bandwidth away, where the resonance has dropped
        // to about 0.7. For a 730 Hz formant 90 Hz wide, 775 Hz still gets about 0.72 of its
        // level. f must be above zero.
        const float x = (f * f - F * F) / (f * B);
        h += v.gain[k] / std::sqrt(1 + x * x);
    }
    return h;
}
}  // namespace

Samples SynthVoice(const VoiceSpec& voice, Rng& rng) {
    const int n = SamplesFor(voice.seconds + voice.aspirate);
    constexpr int kMaxHarmonics = 96;
    constexpr int kControlEvery = 16;  // harmonic levels change smoothly enough at this rate
    constexpr float kBreathQ = 3;      // the band output peaks at Q: divided back to unity
    float level[kMaxHarmonics] = {};
    float subLevel[kMaxHarmonics] = {};
    int harmonics = 0;
    double phase = 0;  // cycles of the fundamental
    float wander = 0;
    float drift = 0;  // slow random wobble of the rattle
    Svf breathBands[3];
    Svf breathTilt;
    Samples out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float tv = t - voice.aspirate;  // time since the voice began
        // During the opening breath tv is negative, so the clamp holds pitch and vowel at their
        // first points. The division needs voice.seconds above zero.
        const float p = std::clamp(tv / voice.seconds, 0.0f, 1.0f);
        const Vowel v = VowelAt(voice.vowels, p);
        // This smooths the noise over about 250 samples, or 11 ms, so the pitch wanders instead of
        // buzzing. Smoothing also shrinks the swing, and the factor of 8 gives part of it back.
        wander += (rng.Bipolar() * voice.jitter * 8 - wander) * 0.004f;
        const float f0 = PitchAt(voice.pitch, p) *
                         (1 + voice.vibratoDepth * std::sin(2 * kPi * voice.vibratoHz * t) + wander);
        if (i % kControlEvery == 0) {
            // Harmonics stop at 5500 Hz or at the array size, whichever comes first. At 100 Hz
            // that is 55 of them; at 34.8 Hz the limit of 96 applies and the top one lies near
            // 3340 Hz.
            harmonics = std::min(kMaxHarmonics, static_cast<int>(std::min(5500.0f, 0.45f * kRate) / f0));
            for (int k = 1; k <= harmonics; ++k) {
                level[k - 1] = Response(v, k * f0, voice.tract, voice.roughBandwidth) / static_cast<float>(k);
                subLevel[k - 1] =
                    voice.growl * 0.45f * Response(v, (k - 0.5f) * f0, voice.tract, voice.roughBandwidth) / (k - 0.5f);
            }
        }
        // Summing the phase lets the pitch change without a jump in the wave. Don't wrap it at one
        // cycle: the growl's half-step partials repeat every two cycles, and would flip sign.
        phase += f0 / kRate;
        const double twoPiPhase = 2.0 * 3.14159265358979 * phase;
        float voiced = 0;
        for (int k = 1; k <= harmonics; ++k) {
            voiced += level[k - 1] * static_cast<float>(std::sin(twoPiPhase * k));
            if (voice.growl > 0) voiced += subLevel[k - 1] * static_cast<float>(std::sin(twoPiPhase * (k - 0.5)));
        }
        // The rattle: a ragged tremolo at the growl rate.
        drift += (rng.Bipolar() - drift) * 0.002f;
        // The factor swings between 1 - growl and 1, so a growl above 1 would turn the voice
        // upside down at the low points. With growl 0 it stays at 1.
        const float rattle = 1 - voice.growl * 0.5f * (1 + std::sin(2 * kPi * voice.growlHz * t + 6 * drift));
        // Breath is darker than white noise: the throat damps the top.
        const float noise = breathTilt.Process(rng.Bipolar(), 3000, 0.7f).low;
        float breath = 0;
        for (int k = 0; k < 3; ++k)
            breath += v.gain[k] * breathBands[k].Process(noise, v.hz[k] * voice.tract, kBreathQ).band / kBreathQ;
        const float voicedEnv = tv < 0 ? 0 : Envelope(tv, voice.seconds, voice.attack, voice.release);
        // An "h" rises before the voice and fades into its breath once the voice starts.
        constexpr float kAspiration = 0.3f;
        const float breathEnv = tv < 0 ? Envelope(t, voice.aspirate, voice.aspirate * 0.5f, 0) : voicedEnv;
        // With breath 0.08, the leftover aspiration stays louder than the normal breath for about
        // 40 ms after the voice starts; the max below then switches to voice.breath.
        const float fading = voice.aspirate > 0 ? kAspiration * Decay(tv, 0.03f) : 0;
        const float breathLevel = tv < 0 ? kAspiration : std::max(voice.breath, fading);
        out[static_cast<size_t>(i)] = voicedEnv * voiced * rattle * 0.2f + breathEnv * breathLevel * breath;
    }
    return out;
}
