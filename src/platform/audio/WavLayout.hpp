#pragma once
// Where a WAV file keeps its format and its samples, read from the RIFF chunks.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct WavLayout {
    uint16_t format = 0;  // 1: plain PCM
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byteRate = 0;
    uint16_t bits = 0;
    size_t dataOffset = 0;
    size_t dataSize = 0;  // what the file really holds, when its header claims more

    // The layout of a RIFF/WAVE file with a "fmt " chunk before its "data" chunk; nothing otherwise.
    static std::optional<WavLayout> Read(const std::string& bytes);
};
