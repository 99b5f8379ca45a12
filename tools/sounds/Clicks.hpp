#pragma once
// Soft interface clicks: a short damped blip with a breath of noise at its edge.
#include "Dsp.hpp"

// `pitchHz` sets its colour; `second` adds a quieter second blip (a two-part click).
Samples ClickSound(float pitchHz, float seconds, bool second, Rng& rng);
