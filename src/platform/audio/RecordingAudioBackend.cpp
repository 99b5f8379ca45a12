/*
 * Simulates playback with a list of voices: Start adds one under a fresh id, and Stop or Tick
 * removes it, so being in the list is what counts as playing.
 */
#include "platform/audio/RecordingAudioBackend.hpp"

#include <algorithm>

VoiceId RecordingAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    const VoiceId id = next_++;
    voices_.push_back(Voice{id, clip.length(), loop, volume, clip});
    return id;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

// Frozen while paused. Ticks of 0.25 s end a one-second clip on the fourth.
void RecordingAudioBackend::Tick(float realSeconds) {
    if (paused_) return;
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= realSeconds;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}
