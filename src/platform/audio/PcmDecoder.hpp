#pragma once
// Turns a clip's file (WAV or OGG) into the mixer's 16-bit mono samples at the device's rate.
#include <optional>
#include <string>

#include "platform/audio/PcmSound.hpp"

class AudioClip;

class PcmDecoder {
public:
    // A WAV already in that shape is played from the file's own bytes (no second copy of the
    // level music); anything else is decoded and converted. Nothing, with `error`, when it cannot be.
    static std::optional<PcmSound> Decode(const AudioClip& clip, int rate, std::string& error);
};
