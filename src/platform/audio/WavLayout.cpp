/*
 * Walks the chunks after the 12-byte RIFF header, keeping the format fields as it passes them, and
 * stops at the first data chunk with its offset and size, copying no samples.
 */
#include "platform/audio/WavLayout.hpp"

#include <algorithm>

namespace {
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    // The lowest byte comes first in the file, so this runs backwards: bytes 44 AC 00 00 give
    // 0xAC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}
}  // namespace

std::optional<WavLayout> WavLayout::Read(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    WavLayout w;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
            w.format = static_cast<uint16_t>(Le(b, body, 2));
            w.channels = static_cast<uint16_t>(Le(b, body + 2, 2));
            w.rate = Le(b, body + 4, 4);
            w.byteRate = Le(b, body + 8, 4);
            w.bits = static_cast<uint16_t>(Le(b, body + 14, 2));
            format = true;
        }
        if (b.compare(at, 4, "data") == 0) {
            if (!format) return std::nullopt;
            w.dataOffset = body;
            w.dataSize = std::min<size_t>(size, b.size() - body);
            return w;
        }
        // An odd-sized chunk is followed by a padding byte: a 5-byte body at 20 puts the next
        // header at 26.
        at = body + static_cast<size_t>(size) + (size & 1u);
    }
    return std::nullopt;
}
