/*
 * Keeps a sound's encoded bytes in one shared, read-only string and measures WAV files once, when
 * the clip is made.
 */
#include "platform/audio/AudioClip.hpp"

#include "platform/audio/WavLayout.hpp"

AudioClip::AudioClip(std::string name, std::string bytes)
    : name_(std::move(name)), bytes_(std::make_shared<const std::string>(std::move(bytes))) {
    const float wav = WavLength(*bytes_);
    length_ = wav > 0 ? wav : 0;
}

float AudioClip::WavLength(const std::string& b) {
    const auto wav = WavLayout::Read(b);
    if (!wav || wav->byteRate == 0) return -1;
    // 176400 data bytes at 88200 bytes a second give 2 seconds.
    return static_cast<float>(static_cast<double>(wav->dataSize) / wav->byteRate);
}
