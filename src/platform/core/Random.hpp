#pragma once
// The game's seedable random source. The same seed gives the same game.
#include <cstdint>
#include <random>

class Random {
public:
    static void Seed(uint32_t seed);
    // A whole number in [minInclusive, maxExclusive): Range(1, 4) gives 1, 2 or 3.
    // When max <= min it returns min.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};
