/*
 * Measures how loud a mono buffer sounds, and its highest sample. The signal passes through two
 * weighting filters, is squared, and is averaged over overlapping blocks; two gates then drop the
 * quiet blocks before the rest become one LUFS figure. Averages are taken on power and turned into
 * decibels only for comparing and for the result.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPiD = 3.14159265358979323846;

// A direct-form biquad, normalised by a0.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    // The order must match Biquad's fields; z1 and z2 are left out and so start at zero.
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The K-weighting's head: a +4 dB shelf above about 1.5 kHz.
Biquad Shelf(int rate) {
    const double a = std::pow(10.0, 4.0 / 40.0), w = 2 * kPiD * 1500.0 / rate;
    const double alpha = std::sin(w) / (2 * (1 / std::sqrt(2.0))), c = std::cos(w), sa = 2 * std::sqrt(a) * alpha;
    return Normalised(a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - sa),
                      (a + 1) - (a - 1) * c + sa, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sa);
}

// The K-weighting's tail: the ear's loss of the lowest bass, a high-pass at 38 Hz.
Biquad HighPass(int rate) {
    const double w = 2 * kPiD * 38.0 / rate, alpha = std::sin(w) / (2 * 0.5), c = std::cos(w);
    return Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The floor keeps the logarithm finite for digital silence.
double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-12)); }
}  // namespace

float IntegratedLoudness(const std::vector<float>& samples, int rate) {
    if (samples.empty()) return -70;
    Biquad shelf = Shelf(rate), hp = HighPass(rate);
    std::vector<double> power(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double k = hp.Process(shelf.Process(samples[i]));
        power[i] = k * k;
    }
    // Blocks last 0.4 s and start every 0.1 s. A shorter sound is measured as a single block of
    // its own length, and a tail too short to fill another block is not counted.
    const size_t block = std::min(samples.size(), static_cast<size_t>(rate * 0.4));
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(rate * 0.1));
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= samples.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto gatedMean = [&](double floorLufs) {
        double sum = 0;
        size_t n = 0;
        for (double b : blocks)
            if (Lufs(b) > floorLufs) sum += b, ++n;
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -70;
    // The second gate sits 10 dB below the mean of the blocks that passed the first. Blocks of
    // power 0.1 and 0.001 average about -13.7 LUFS, so the gate is -23.7; the quiet one, at -30.7,
    // drops out and the result is -10.7.
    const double relative = gatedMean(Lufs(absolute) - 10);
    return static_cast<float>(Lufs(relative > 0 ? relative : absolute));
}

float PeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    return 20 * std::log10(std::max(peak, 1e-6f));
}
