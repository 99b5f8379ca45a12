/*
 * Keeps a sound's encoded bytes and works out its length once, at construction, by walking the
 * RIFF chunks of the header.
 */
#include "platform/audio/AudioClip.hpp"

#include <cstdint>
#include <cstring>

namespace {
// The caller must ensure four bytes exist at `at`. Going through unsigned char stops bytes of 0x80
// and above from being sign-extended.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {
    const float wav = WavLength(bytes_);
    length_ = wav > 0 ? wav : 0;
}

float AudioClip::WavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the sound's size.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + 12 <= b.size()) byteRate = Le32(b, at + 8 + 8);
        if (b.compare(at, 4, "data") == 0) {
            if (byteRate == 0) return -1;
            const uint64_t available = b.size() - (at + 8);
            // A header may claim more data than the file holds, so the bytes present set the
            // limit. With 88200 bytes at 44100 per second the result is 2 seconds.
            const uint64_t data = size < available ? size : available;
            return static_cast<float>(static_cast<double>(data) / byteRate);
        }
        // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    return -1;
}
