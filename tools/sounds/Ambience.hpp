#pragma once
// The marsh's quiet beds, each a seamless loop: every filter runs round the loop twice so its
// state at the end is its state at the start, and every slow swell turns a whole number of times.
// Their lengths (6, 5 and 7 s) share no factor, so a level that plays them together hears the
// same moment again only after 210 s.
#include "Dsp.hpp"

// Wind in the reeds: low rushing noise in slow gusts with a thin whistle over the strongest.
Samples WindBedSound(Rng& rng);
// Water lapping at the banks, with now and then a bubble rising.
Samples WaterBedSound(Rng& rng);
// Frogs calling to each other: two croakers and a high peeper.
Samples FrogBedSound(Rng& rng);
