#pragma once
// Writes and reads back 16-bit mono PCM WAV files.
#include <string>

#include "Dsp.hpp"

// False when the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples);
// The samples of a 16-bit mono PCM file as written above, in -1..1; false when it is not one.
bool ReadWav(const std::string& path, Samples& samples);
