#pragma once
// Where sounds go: a sound device through SDL, or nowhere (the recording backend).
#include <cstdint>
#include <string>
#include <vector>

class AudioClip;

// A playing sound; 0 is "nothing plays".
using VoiceId = uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // "SDL audio" or "recording".
    virtual std::string name() const = 0;
    // Starts the clip on a voice of its own; 0 when it cannot play (no free channel, bad file).
    virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
    struct Request {
        const AudioClip* clip;
        float volume;
        bool loop;
    };
    // Starts the clips on one sample, so loops of different lengths stay in step; their voices in
    // the same order (0 for one that cannot play).
    virtual std::vector<VoiceId> StartInStep(const std::vector<Request>& requests) {
        std::vector<VoiceId> voices;
        for (const Request& r : requests) voices.push_back(Start(*r.clip, r.volume, r.loop));
        return voices;
    }
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Playing or paused, not yet finished or stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds or resumes every voice.
    virtual void SetPaused(bool paused) = 0;
    // Real seconds passed since the last call (a backend without a device keeps its own clock).
    virtual void Tick(float /*realSeconds*/) {}
};
