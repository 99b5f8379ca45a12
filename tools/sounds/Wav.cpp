/*
 * Builds the whole file in memory, a 44-byte header and then two bytes per sample, and writes it
 * in one call.
 */
#include "Wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {
// Puts the lowest byte first on any host: 0x0102 with bytes = 2 gives 02, then 01.
void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

bool WriteWav(const std::string& path, const Samples& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Le(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Le(out, 16, 4);
    Le(out, 1, 2);  // PCM
    Le(out, 1, 2);  // mono
    Le(out, kRate, 4);
    Le(out, kRate * 2, 4);
    Le(out, 2, 2);
    Le(out, 16, 2);
    out += "data";
    Le(out, dataBytes, 4);
    for (float x : samples) {
        // Clamping first keeps the value within 16 bits: 1.5 becomes 32767 instead of wrapping
        // negative.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Le(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFFu, 2);
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}
