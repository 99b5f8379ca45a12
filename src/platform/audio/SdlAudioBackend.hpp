#pragma once
// Plays through SDL's sound device: one 22050 Hz mono stream that the game's own mixer fills
// from 32 channels, so one-shots overlap.
#include <memory>

#include "platform/audio/AudioBackend.hpp"

struct PcmSound;

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the device; when the configured driver fails, tries again with SDL's dummy driver.
    // nullptr and `error` when neither opens.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;

    std::string name() const override { return "SDL audio"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    std::vector<VoiceId> StartInStep(const std::vector<Request>& requests) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;

    // The device's shape, which every clip is decoded to.
    static constexpr int kRate = 22050;

private:
    struct Device;
    explicit SdlAudioBackend(std::unique_ptr<Device> device);
    // The clip as the mixer plays it, decoded on first use; nullptr (and a line in the log) for a bad file.
    const PcmSound* Decoded(const AudioClip& clip);
    std::unique_ptr<Device> device_;
};
