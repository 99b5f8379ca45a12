#pragma once
// The audio service: owns the backend, keeps the record of every play, stop and volume change
// (whatever the backend), ticks the sources and pauses everything when the game loses focus.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioEvent.hpp"
#include "platform/core/Engine.hpp"

class AudioSource;

// The two volumes a player sets apart: the music and every other sound.
enum class AudioGroup { Effects, Music };
// The player's volume for a group, 0..1 (the game reads its settings).
using GroupVolumeSource = std::function<float(AudioGroup)>;

enum class AudioOutput {
    Device,       // SDL's sound device (falling back to its dummy driver, then to recording only)
    DeviceLater,  // recording until OpenDevice, then SDL's device: the window's first frame need not wait
    Recording,    // no device at all: tests and deterministic headless runs
};

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device);
    ~AudioSystem() override;

    // "SDL audio" or "recording".
    std::string backendName() const { return backend_->name(); }
    // For DeviceLater: opens the sound device and moves the sounds still playing onto it, from
    // their start at their current volumes; without a device the recording goes on. Once only.
    void OpenDevice();
    // Where sounds go (tests read the recording backend's voices).
    const AudioBackend& backend() const { return *backend_; }

    // Where every audio system of this process reads the player's volumes from, once a frame and
    // at each start; without one both are 1.
    static void SetGroupVolumes(GroupVolumeSource source) { groupVolumes_ = std::move(source); }
    // The player's volume for a group as last read.
    float GroupVolume(AudioGroup group) const { return group == AudioGroup::Music ? music_ : effects_; }
    // A source's volume as it plays: clamped to 0..1, then times the player's volume for its group.
    float Scaled(const AudioSource& source, float volume) const;

    // Used by AudioSource: starts a clip and records it ("play" or "oneshot").
    VoiceId Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot);
    // Used by AudioSource: starts a main clip and the loops layered on it on one sample, so they
    // stay in step; records a "play" for each. Their voices, the main clip's first.
    std::vector<VoiceId> StartInStep(const AudioSource& source, const std::vector<const AudioClip*>& clips, float volume,
                                     bool loopMain);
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

    // Once a frame: the backend's clock (real time), the player's volumes and volume changes made
    // to sources' fields.
    void Animate(float dt) override;

private:
    void ReadGroupVolumes();

    static inline GroupVolumeSource groupVolumes_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioEvent> events_;
    std::vector<AudioSource*> sources_;
    bool deviceToOpen_ = false;
    bool paused_ = false;
    float music_ = 1;
    float effects_ = 1;
};
