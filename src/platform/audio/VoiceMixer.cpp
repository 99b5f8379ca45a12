/*
 * Adds the active channels into the caller's buffer, each scaled by an integer level. Start
 * returns an id that encodes its channel, and the other calls turn it back through ChannelOf, so
 * an id whose sound has ended is ignored. Mix moves the positions on and frees a channel when its
 * unlooped sound runs out.
 */
#include "platform/audio/VoiceMixer.hpp"

#include <algorithm>
#include <utility>

namespace {
constexpr int kFullVolume = 128;

int ToLevel(float volume) {
    const float v = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    // Adding a half rounds to the nearest level: 0.3 gives 38.4 + 0.5, so 38.
    return static_cast<int>(v * kFullVolume + 0.5f);
}
}  // namespace

VoiceId VoiceMixer::Start(PcmSound sound, float volume, bool loop) {
    if (!sound.samples || sound.count == 0) return 0;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        Channel& c = channels_[ch];
        if (c.voice != 0) continue;
        c.sound = std::move(sound);
        c.position = 0;
        c.volume = ToLevel(volume);
        c.loop = loop;
        // The id carries its channel in its low part; a reused channel gets a new id.
        c.voice = (++serial_) * kChannels + static_cast<VoiceId>(ch);
        return c.voice;
    }
    return 0;
}

int VoiceMixer::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    // Serial 2 on channel 5 makes id 69, and 69 % 32 is 5; comparing the whole id then rejects one
    // whose channel was reused.
    const int ch = static_cast<int>(voice % kChannels);
    return channels_[static_cast<size_t>(ch)].voice == voice ? ch : -1;
}

void VoiceMixer::Stop(VoiceId voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) channels_[static_cast<size_t>(ch)] = Channel{};
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) channels_[static_cast<size_t>(ch)].volume = ToLevel(volume);
}

bool VoiceMixer::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

void VoiceMixer::Mix(int16_t* out, size_t count) {
    std::fill(out, out + count, int16_t{0});
    if (paused_) return;
    for (Channel& c : channels_)
        if (c.voice != 0) MixChannel(c, out, count);
}

void VoiceMixer::MixChannel(Channel& c, int16_t* out, size_t count) {
    const int16_t* samples = c.sound.samples.get();
    // A 3-sample loop fills 8 samples as 3, 3 and 2. Start refuses empty sounds, which would spin
    // here forever when looped.
    for (size_t done = 0; done < count;) {
        const size_t take = std::min(count - done, c.sound.count - c.position);
        for (size_t i = 0; i < take; ++i) {
            // Clipping follows each addition, so 30000, 10000 and -10000 at full volume end at
            // 22767, not 30000.
            const int sum = out[done + i] + samples[c.position + i] * c.volume / kFullVolume;
            out[done + i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
        }
        done += take;
        c.position += take;
        if (c.position < c.sound.count) continue;
        if (!c.loop) {
            c = Channel{};  // finished: the channel is free again and the sound let go
            return;
        }
        c.position = 0;
    }
}
