/*
 * Turns float samples into a WAV image and back. The writer builds the whole file in memory
 * through one little-endian helper and then writes it in a single call. The reader loads all bytes
 * and accepts just the fixed 44-byte header layout the writer produces, so a change to the header
 * must be made in both.
 */
#include "Wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {
void Le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

bool WriteWav(const std::string& path, const Samples& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes, a size of
    // 236 and a file of 244.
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
        // Clamping keeps overshoots from wrapping round in 16 bits; full scale maps to 32767 and
        // -32767.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Le(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFFu, 2);
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

bool ReadWav(const std::string& path, Samples& samples) {
    std::ifstream f(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto le = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + static_cast<size_t>(i)])) << (8 * i);
        return v;
    };
    // The length test must come first, since the header reads after it index the buffer unchecked.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || le(20, 2) != 1 || le(22, 2) != 1 ||
        le(34, 2) != 16 || b.compare(36, 4, "data"))
        return false;
    // A data size larger than the file is cut to the bytes present, and an odd last byte is
    // dropped.
    const size_t count = std::min<size_t>(le(40, 4), b.size() - 44) / 2;
    samples.resize(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(static_cast<int16_t>(le(44 + 2 * i, 2))) / 32768.0f;
    return true;
}
