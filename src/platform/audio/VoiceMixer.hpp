#pragma once
// Mixes the playing sounds into one stream of 16-bit mono samples, on 32 channels so one-shots
// overlap. Each channel has its own volume and plays once or loops; pausing holds every channel
// where it is. The sound device's thread calls Mix; the game locks the device around the rest.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/PcmSound.hpp"

class VoiceMixer {
public:
    static constexpr int kChannels = 32;

    // Starts the sound on the first free channel; 0 when every channel is busy or it is empty.
    VoiceId Start(PcmSound sound, float volume, bool loop);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    // Playing or paused, not yet finished or stopped.
    bool IsPlaying(VoiceId voice) const;
    // Holds or resumes every channel, and the sounds started meanwhile.
    void SetPaused(bool paused) { paused_ = paused; }
    // Writes the next `count` samples: the playing channels added up, clipped to 16 bits.
    void Mix(int16_t* out, size_t count);

private:
    struct Channel {
        PcmSound sound;
        size_t position = 0;
        int volume = 0;  // 0..128
        bool loop = false;
        VoiceId voice = 0;  // 0: free
    };
    int ChannelOf(VoiceId voice) const;
    void MixChannel(Channel& c, int16_t* out, size_t count);

    std::array<Channel, kChannels> channels_{};
    VoiceId serial_ = 0;
    bool paused_ = false;
};
