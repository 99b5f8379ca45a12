#pragma once
// The hero's steps on the three grounds of the marsh.
#include "Dsp.hpp"

// A boot on planks: a hollow knock with the board's short ring.
Samples BoardStepSound(Rng& rng);
// A boot in mud: a soft squelch closing on a suck.
Samples MudStepSound(Rng& rng);
// A boot on stone: a hard heel click with grit under it.
Samples StoneStepSound(Rng& rng);
