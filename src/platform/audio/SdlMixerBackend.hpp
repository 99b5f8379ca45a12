#pragma once
// Plays through a sound device with SDL_mixer on 32 channels, so one-shots overlap.
#include <memory>

#include "platform/audio/AudioBackend.hpp"

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the device; when the configured driver fails, tries again with SDL's dummy driver.
    // nullptr and `error` when neither opens.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;

    std::string name() const override { return "SDL_mixer"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;

    static constexpr int kChannels = 32;

private:
    struct Device;
    explicit SdlMixerBackend(std::unique_ptr<Device> device);
    int ChannelOf(VoiceId voice) const;
    std::unique_ptr<Device> device_;
};
