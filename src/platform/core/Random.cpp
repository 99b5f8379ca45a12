/*
 * Draws numbers from one shared Mersenne Twister engine, so each draw moves the sequence on for
 * later callers.
 */
#include "platform/core/Random.hpp"

namespace {
std::mt19937& Engine() {
    static std::mt19937 e{12345u};
    return e;
}
}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }
