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
    // A float in [min, max] from a second stream, seeded with the first, for what only looks:
    // how many sparks a blow throws never changes what the enemies choose next.
    static float LooksRange(float min, float max);
};
