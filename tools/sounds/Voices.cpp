/*
 * Describes each spoken sound as a VoiceSpec and hands it to SynthVoice, which does the synthesis.
 * Enemy cries combine two choices: BodyOf supplies the voice of the kind, and the cry supplies
 * length, pitch curve, vowels and envelope. Pitch curves are multiples of the body's resting
 * pitch, so one cry fits a large or a small speaker. Fields left unset keep the VoiceSpec
 * defaults; in the hero's sounds this means no growl.
 */
#include "Voices.hpp"

#include "FormantVoice.hpp"

namespace {
// The body each kind speaks with.
struct Body {
    float pitch;      // resting fundamental in Hz
    float tract;      // formant scale
    float growl;
    float growlHz;
    float breath;
    float rough;      // formant widening
    Vowel open, mid, closed;
};

Body BodyOf(EnemyKind kind) {
    using namespace Vowels;
    // The values follow the order of Body's fields. A new kind needs its own case, because the
    // fallback has a pitch of zero and SynthVoice divides by the pitch.
    switch (kind) {
        case EnemyKind::Brute: return {58, 0.8f, 0.85f, 26, 0.25f, 1.6f, O, UH, U};
        case EnemyKind::Male: return {105, 1.0f, 0.55f, 33, 0.2f, 1.4f, A, UH, O};
        case EnemyKind::Police: return {92, 0.94f, 0.45f, 40, 0.18f, 1.3f, ER, O, U};
        case EnemyKind::Girl: return {215, 1.18f, 0.35f, 47, 0.35f, 1.2f, A, E, I};
    }
    return {};
}
}  // namespace

Samples EnemyCrySound(EnemyKind kind, EnemyCry cry, Rng& rng) {
    const Body b = BodyOf(kind);
    VoiceSpec v;
    v.tract = b.tract;
    v.growl = b.growl;
    v.growlHz = b.growlHz;
    v.breath = b.breath;
    v.roughBandwidth = b.rough;
    v.jitter = 0.02f;
    switch (cry) {
        case EnemyCry::Dead:  // a long moan sinking and closing
            v.seconds = kind == EnemyKind::Brute ? 1.7f : 1.3f;
            // For the Brute's 58 Hz this sinks from 72.5 to 34.8 Hz.
            v.pitch = {{0, b.pitch * 1.25f}, {0.25f, b.pitch * 1.1f}, {1, b.pitch * 0.6f}};
            v.vowels = {{0, b.open}, {0.5f, b.mid}, {1, b.closed}};
            v.attack = 0.05f;
            v.release = 0.6f;
            v.vibratoHz = 4;
            v.vibratoDepth = 0.02f;
            break;
        case EnemyCry::Gut:  // a short hurt grunt
            v.seconds = 0.32f;
            v.pitch = {{0, b.pitch * 1.45f}, {1, b.pitch * 1.05f}};
            v.vowels = {{0, b.mid}, {1, b.closed}};
            v.attack = 0.008f;
            v.release = 0.15f;
            v.breath *= 1.5f;
            break;
        case EnemyCry::Alert:  // a snarl rising to a roar
            v.seconds = 0.85f;
            v.pitch = {{0, b.pitch * 0.9f}, {0.55f, b.pitch * 1.5f}, {1, b.pitch * 1.3f}};
            // Repeating the open vowel at the end keeps the mouth open while the pitch falls back
            // from its peak.
            v.vowels = {{0, b.closed}, {0.45f, b.open}, {1, b.open}};
            v.attack = 0.12f;
            v.release = 0.25f;
            // The limit of 1 keeps the rattle in SynthVoice from going negative. The strongest
            // body gives 0.85 * 1.15 = 0.98, just under it.
            v.growl = b.growl * 1.15f > 1 ? 1 : b.growl * 1.15f;
            break;
    }
    return SynthVoice(v, rng);
}

Samples EnemyAwakeSound(Rng& rng) {
    VoiceSpec v;
    v.seconds = 1.4f;
    v.pitch = {{0, 68}, {0.6f, 100}, {1, 86}};
    v.vowels = {{0, Vowels::U}, {0.5f, Vowels::O}, {1, Vowels::A}};  // the mouth opens as it wakes
    v.tract = 0.92f;
    v.growl = 0.6f;
    v.growlHz = 30;
    v.breath = 0.3f;
    v.roughBandwidth = 1.5f;
    v.jitter = 0.025f;
    v.attack = 0.3f;
    v.release = 0.4f;
    return SynthVoice(v, rng);
}

Samples HeroGruntSound(Rng& rng) {
    VoiceSpec v;
    v.seconds = 0.3f;
    v.pitch = {{0, 155}, {1, 115}};
    // Two equal vowels hold the mouth still, so the pitch alone falls.
    v.vowels = {{0, Vowels::UH}, {1, Vowels::UH}};
    v.breath = 0.15f;
    v.jitter = 0.005f;
    v.attack = 0.01f;
    v.release = 0.12f;
    return SynthVoice(v, rng);
}

Samples HeroHeySound(Rng& rng) {
    VoiceSpec v;
    // The breath comes on top of seconds, so the sound lasts 0.67 s. The times in the curves start
    // with the voice: the pitch peak at 0.3 falls 0.18 s into it, or 0.25 s from the start.
    v.aspirate = 0.07f;
    v.seconds = 0.6f;
    v.pitch = {{0, 170}, {0.3f, 225}, {1, 195}};
    v.vowels = {{0, Vowels::E}, {0.35f, Vowels::E}, {1, Vowels::I}};
    v.breath = 0.08f;
    v.jitter = 0.004f;
    v.vibratoHz = 5.5f;
    v.vibratoDepth = 0.012f;
    v.attack = 0.03f;
    v.release = 0.2f;
    return SynthVoice(v, rng);
}
