#pragma once
// The audio service: owns the backend, keeps the record of every play, stop and volume change
// (whatever the backend), ticks the sources and pauses everything when the game loses focus.
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioEvent.hpp"
#include "platform/core/Engine.hpp"

class AudioSource;

enum class AudioOutput {
    Device,     // SDL_mixer (falling back to its dummy driver, then to recording only)
    Recording,  // no device at all: tests and deterministic headless runs
};

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device);
    ~AudioSystem() override;

    // "SDL_mixer" or "recording".
    std::string backendName() const { return backend_->name(); }

    // Used by AudioSource: starts a clip and records it ("play" or "oneshot").
    VoiceId Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot);
    // Stops voices without recording (a source's Stop records once for all its voices).
    void Halt(VoiceId voice) { backend_->Stop(voice); }
    void SetVoiceVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, volume); }
    bool IsPlaying(VoiceId voice) const { return voice != 0 && backend_->IsPlaying(voice); }
    // Adds an event stamped with the current game time.
    void Record(AudioEvent e);

    // Holds every sound (focus lost) or lets them go on.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Everything recorded since the start (or the last ClearEvents), oldest first.
    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    nlohmann::json EventsJson() const;

    // Sources join while active and enabled (they do so themselves).
    void Add(AudioSource& s);
    void Remove(AudioSource& s);

    // Once a frame: the backend's clock (real time) and volume changes made to sources' fields.
    void Animate(float dt) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioEvent> events_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};
