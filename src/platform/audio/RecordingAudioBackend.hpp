#pragma once
// The backend without a device: voices last their clip's length in real time (looping ones until
// stopped) and sound nowhere. Used by tests, when no sound device opens, and while the device
// has not opened yet.
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"

class RecordingAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "recording"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    // Nothing is heard; the volume is kept so tests can read what a voice would play at.
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    struct Voice {
        VoiceId id;
        float remaining;  // seconds left
        bool loop;
        float volume;     // what it would sound at
        AudioClip clip;   // what it plays, for a device that takes the voice over
    };
    // Every voice still playing, oldest first.
    const std::vector<Voice>& voices() const { return voices_; }

    void SetPaused(bool paused) override { paused_ = paused; }
    void Tick(float realSeconds) override;

private:
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
};
