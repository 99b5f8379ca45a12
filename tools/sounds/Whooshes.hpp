#pragma once
// Air moved by a blade: a band of noise whose centre sweeps up and down with the swing.
#include "Dsp.hpp"

// One empty swing.
Samples SwishSound(Rng& rng);
// The spin attack: the blade passes the ear several times, the whole turn swelling and fading.
Samples SpinWhooshSound(Rng& rng);
