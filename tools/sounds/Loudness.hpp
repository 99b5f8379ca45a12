#pragma once
// How loud a sound is to the ear: K-weighted, gated integrated loudness (the broadcast measure,
// in LUFS) and the sample peak. Shared by the generator, which sets every clip's level with it,
// and by the test that reads the written files back.
#include <vector>

// Integrated loudness in LUFS of mono samples at `rate`: 400 ms blocks every 100 ms, K-weighted,
// gated at -70 LUFS and 10 LU under the mean. A sound shorter than a block is one block of its own
// length. Silence gives -70.
float IntegratedLoudness(const std::vector<float>& samples, int rate);
// The loudest sample in dB under full scale (1.0 is 0 dBFS).
float PeakDb(const std::vector<float>& samples);
