/*
 * Draws numbers from two generators that never advance each other, one behind Range and Value, the
 * other behind LooksRange. Until Seed restarts both, they run from a fixed seed, so unseeded runs
 * repeat.
 */
#include "platform/core/Random.hpp"

namespace {
std::mt19937& Engine() {
    static std::mt19937 e{12345u};
    return e;
}
// Seeded from the game's seed, yet not the same sequence as the game's stream.
constexpr uint32_t kLooksSalt = 0x9e3779b9u;
std::mt19937& LooksEngine() {
    static std::mt19937 e{12345u ^ kLooksSalt};
    return e;
}
float Uniform(std::mt19937& engine, float min, float max) {
    // An empty range returns without drawing, so the stream does not advance.
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine);
}
}  // namespace

void Random::Seed(uint32_t seed) {
    Engine().seed(seed);
    LooksEngine().seed(seed ^ kLooksSalt);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the -1.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float max) { return Uniform(Engine(), min, max); }

float Random::Value() { return Range(0.0f, 1.0f); }

float Random::LooksRange(float min, float max) { return Uniform(LooksEngine(), min, max); }
