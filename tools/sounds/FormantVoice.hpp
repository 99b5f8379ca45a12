#pragma once
// A voice made of harmonics shaped by vocal-tract formants: pitch and vowel glide over time,
// with breath, jitter and a growl (period doubling plus a rattle) for the undead.
#include <utility>
#include <vector>

#include "Dsp.hpp"

// Four formants of a vowel (adult male tract): centre, bandwidth and level.
struct Vowel {
    float hz[4];
    float bw[4];
    float gain[4];
};

namespace Vowels {
extern const Vowel A, O, U, E, I, UH, ER;
}

struct VoiceSpec {
    float seconds = 1;
    std::vector<std::pair<float, float>> pitch;   // (time 0..1, Hz), glided linearly
    std::vector<std::pair<float, Vowel>> vowels;  // (time 0..1, vowel), glided linearly
    float tract = 1;          // formant scale: below 1 a bigger body, above 1 a smaller one
    float roughBandwidth = 1; // widens the formants (a wet, ragged throat)
    float growl = 0;          // 0..1
    float growlHz = 30;
    float breath = 0.1f;      // level of noise through the formants
    float jitter = 0.01f;     // random pitch wander, as a fraction
    float vibratoHz = 5;
    float vibratoDepth = 0;
    float attack = 0.03f;
    float release = 0.2f;
    float aspirate = 0;       // seconds of breath alone before the voice ("h")
};

Samples SynthVoice(const VoiceSpec& voice, Rng& rng);
