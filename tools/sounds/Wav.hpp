#pragma once
// Writes 16-bit mono PCM WAV files.
#include <string>

#include "Dsp.hpp"

// False when the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples);
