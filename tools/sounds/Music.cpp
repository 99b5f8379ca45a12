#include "Music.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// A band-limited tone of harmonics k·f with levels falling as 1/k^tilt (odd ones only for a square).
float Tone(double phase, float hz, float maxHz, bool oddOnly, float tilt) {
    // The phase, in cycles, sets the pitch; hz decides just how many harmonics fit below maxHz.
    // Vibrato therefore can't make harmonics pop in and out during a note. At 392 Hz with a 4500
    // Hz limit, the odd ones run from 1 to 11. hz must be above zero or the loop never ends.
    float s = 0;
    for (int k = 1; k * hz < maxHz; k += oddOnly ? 2 : 1)
        s += static_cast<float>(std::sin(2 * 3.14159265358979 * phase * k)) / std::pow(static_cast<float>(k), tilt);
    return s;
}

Samples Lead(float hz, float seconds) {
    // The extra 0.15 s holds the release, so the note keeps sounding for its full written length
    // and fades afterwards. Bass and Pad add their tails the same way.
    const int n = SamplesFor(seconds + 0.15f);
    Samples out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float vib = t > 0.15f ? 0.006f * std::sin(2 * kPi * 5.5f * t) : 0;
        phase += hz * (1 + vib) / kRate;
        const float env = Envelope(t, seconds + 0.15f, 0.01f, 0.15f) * (0.75f + 0.25f * Decay(t, 0.1f));
        out[static_cast<size_t>(i)] = env * Tone(phase, hz, 4500, true, 1.2f);
    }
    return out;
}

Samples Bass(float hz, float seconds) {
    const int n = SamplesFor(seconds + 0.05f);
    Samples out(static_cast<size_t>(n));
    double phase = 0;
    Svf lp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        phase += hz / kRate;
        const float env = Envelope(t, seconds + 0.05f, 0.005f, 0.05f) * (0.6f + 0.4f * Decay(t, 0.15f));
        out[static_cast<size_t>(i)] = env * lp.Process(Tone(phase, hz, 1500, false, 1.0f), 700, 0.9f).low;
    }
    return out;
}

Samples Pad(float hz, float seconds) {
    const float tail = 0.6f;
    const int n = SamplesFor(seconds + tail);
    Samples out(static_cast<size_t>(n));
    // The two voices start 0.37 of a cycle apart and are tuned 0.3% below and above the note, so
    // they drift in and out of step. At 220 Hz this gives a slow beat of about 1.3 Hz.
    double a = 0, b = 0.37;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        a += hz * 0.997 / kRate;
        b += hz * 1.003 / kRate;
        const float env = Envelope(t, seconds + tail, 0.35f, tail);
        out[static_cast<size_t>(i)] = env * 0.5f * (Tone(a, hz, 1600, false, 1.4f) + Tone(b, hz, 1600, false, 1.4f));
    }
    return out;
}

// A plucked string (Karplus-Strong) excited by seeded noise.
Samples Pluck(float hz, float seconds, Rng& rng) {
    const int n = SamplesFor(seconds);
    // One period is cut to a whole number of samples, so the tuning is approximate: 440 Hz needs
    // 50.11 and gets 50. At least two are kept so that a sample has a neighbour to average with.
    const size_t period = static_cast<size_t>(std::max(2.0f, kRate / hz));
    std::vector<float> line(period);
    for (float& x : line) x = rng.Bipolar();
    Samples out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i) % period;
        const float next = line[(at + 1) % period];
        out[static_cast<size_t>(i)] = line[at];
        // Each pass replaces a sample by the average of itself and its neighbour, slightly
        // reduced. The average dulls high frequencies fastest, so the noise settles into a mellow,
        // fading tone. The old value must be output before it is overwritten.
        line[at] = 0.996f * 0.5f * (line[at] + next);
    }
    return out;
}

Samples Kick() {
    const int n = SamplesFor(0.25f);
    Samples out(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 125 Hz towards 45 Hz.
        phase += (45 + 80 * Decay(t, 0.035f)) / kRate;
        out[static_cast<size_t>(i)] = Decay(t, 0.11f) * static_cast<float>(std::sin(2 * 3.14159265358979 * phase));
    }
    return out;
}

Samples Snare(Rng& rng) {
    const int n = SamplesFor(0.2f);
    Samples out(static_cast<size_t>(n));
    Svf bp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float noise = bp.Process(rng.Bipolar(), 1800, 0.8f).band;
        out[static_cast<size_t>(i)] = Decay(t, 0.05f) * (noise + 0.5f * std::sin(2 * kPi * 190 * t));
    }
    return out;
}

Samples Noise(Rng& rng, float seconds, float tau, float highPassHz) {
    const int n = SamplesFor(seconds);
    Samples out(static_cast<size_t>(n));
    Svf hp;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[static_cast<size_t>(i)] = Decay(t, tau) * hp.Process(rng.Bipolar(), highPassHz, 0.7f).high;
    }
    return out;
}

// Adds `src` at `at`, wrapping past the end of a loop of dst.size() samples.
void MixWrapped(Samples& dst, const Samples& src, size_t at, float gain) {
    // The modulo needs a non-empty dst. A src longer than the loop simply goes round again.
    for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}
}  // namespace

Samples VictoryTuneSound(Rng& rng) {
    Samples out;
    struct Note {
        float midi, start, length;
    };
    const Note melody[] = {{67, 0.0f, 0.14f}, {72, 0.15f, 0.14f}, {76, 0.3f, 0.14f},
                           {79, 0.45f, 0.3f}, {76, 0.8f, 0.14f},  {79, 0.95f, 1.35f}};
    // The short notes start 0.15 s apart but last 0.29 s with their release, so each one fades
    // under the next.
    for (const Note& n : melody) Mix(out, Lead(NoteHz(n.midi), n.length), SamplesFor(n.start), 0.35f);
    for (float m : {60.0f, 64.0f, 67.0f}) Mix(out, Pad(NoteHz(m), 0.35f), SamplesFor(0.45f), 0.2f);
    // The final chord ends the piece: 0.95 + 1.4 + 0.6 s of tail gives 2.95 s, the same moment the
    // cymbal stops.
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f}) Mix(out, Pad(NoteHz(m), 1.4f), SamplesFor(0.95f), 0.25f);
    Mix(out, Bass(NoteHz(48), 0.4f), 0, 0.6f);
    Mix(out, Bass(NoteHz(43), 0.45f), SamplesFor(0.45f), 0.6f);
    Mix(out, Bass(NoteHz(48), 1.4f), SamplesFor(0.95f), 0.6f);
    Mix(out, Kick(), SamplesFor(0.95f), 0.7f);
    Mix(out, Noise(rng, 2.0f, 0.4f, 6000), SamplesFor(0.95f), 0.25f);  // the cymbal
    return out;
}

namespace {
// The level music is three loops of 4, 5 and 3 bars started on one sample: the bed (drums, bass
// and chords), the tune and the bells. Played together they only come back into the same line-up
// after 60 bars, two and a half minutes; every tune and bell note is of A minor's pentatonic
// scale, so any bar of them sounds over any chord of the bed.
constexpr size_t kBeat = kRate * 60 / 98;  // 13500 samples: each loop is a whole number of them
constexpr size_t kEighth = kBeat / 2;
constexpr size_t kBar = 4 * kBeat;
constexpr float kBeatSeconds = static_cast<float>(kBeat) / kRate;

// Echoes a loop `delay` samples later, around the loop (two turns let the echoes settle).
Samples Echoed(const Samples& dry, size_t delay, float feedback, float wetLevel) {
    Samples wet(dry.size(), 0.0f);
    for (int turn = 0; turn < 2; ++turn)
        for (size_t i = 0; i < dry.size(); ++i) wet[i] = dry[i] + feedback * wet[(i + dry.size() - delay) % dry.size()];
    Samples out(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] + wetLevel * (wet[i] - dry[i]);
    return out;
}
}  // namespace

Samples LevelMusicSound(Rng& rng) {
    constexpr int kBars = 4;
    Samples out(kBar * kBars, 0.0f);
    // A minor: Am F C G, roots in the bass, triads in the pad.
    const float roots[kBars] = {45, 41, 48, 43};
    const float triads[kBars][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const float bassLine[8] = {0, -1, 0, 12, -1, 0, 7, 0};  // per eighth; -1 rests
    for (int bar = 0; bar < kBars; ++bar) {
        const size_t barStart = static_cast<size_t>(bar) * kBar;
        for (int k = 0; k < 3; ++k) MixWrapped(out, Pad(NoteHz(triads[bar][k]), 4 * kBeatSeconds), barStart, 0.12f);
        for (int e = 0; e < 8; ++e) {
            const size_t at = barStart + static_cast<size_t>(e) * kEighth;
            if (bassLine[e] >= 0) MixWrapped(out, Bass(NoteHz(roots[bar] + bassLine[e]), kBeatSeconds * 0.45f), at, 0.5f);
            MixWrapped(out, Noise(rng, 0.06f, 0.015f, 7000), at, e % 2 ? 0.12f : 0.07f);  // hats
        }
        for (int beat : {0, 2}) MixWrapped(out, Kick(), barStart + static_cast<size_t>(beat) * kBeat, 0.6f);
        if (bar == kBars - 1) MixWrapped(out, Kick(), barStart + 2 * kBeat + kEighth, 0.45f);
        for (int beat : {1, 3}) MixWrapped(out, Snare(rng), barStart + static_cast<size_t>(beat) * kBeat, 0.3f);
    }
    return out;
}

Samples LevelMusicTuneSound(Rng&) {
    struct Note {
        float midi;
        int start, length;  // in eighths from the loop's start
    };
    // Five bars of a slow call and answer, with room to breathe between the phrases.
    const Note tune[] = {{69, 0, 3},  {72, 3, 1},  {74, 4, 4},  {76, 10, 2}, {74, 12, 2}, {72, 14, 6},
                         {69, 22, 2}, {67, 24, 4}, {69, 28, 5}, {76, 34, 2}, {79, 36, 1}, {76, 37, 3}};
    Samples out(kBar * 5, 0.0f);
    for (const Note& n : tune)
        MixWrapped(out, Lead(NoteHz(n.midi), static_cast<float>(n.length) * kBeatSeconds / 2 * 0.9f),
                   static_cast<size_t>(n.start) * kEighth, 0.3f);
    return Echoed(out, 3 * kEighth, 0.3f, 0.4f);
}

Samples LevelMusicBellsSound(Rng& rng) {
    // Three bars of plucked bells, an octave above the tune, ringing into their echoes.
    const float bells[] = {81, 76, -1, 79, 84, -1, 81, -1, 76, 74, -1, 76, -1, 72, 74, -1,
                           -1, 81, 79, -1, 76, -1, 69, -1};  // per eighth; -1 rests
    Samples out(kBar * 3, 0.0f);
    for (size_t e = 0; e < std::size(bells); ++e)
        if (bells[e] > 0) MixWrapped(out, Pluck(NoteHz(bells[e]), kBeatSeconds * 1.5f, rng), e * kEighth, 0.3f);
    return Echoed(out, 3 * kEighth, 0.35f, 0.5f);
}
