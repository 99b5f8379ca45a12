#pragma once
// The two pieces of music: a short victory fanfare and the level's dark looping theme.
#include "Dsp.hpp"

Samples VictoryTuneSound(Rng& rng);
// Exactly 8 bars at 98 beats a minute; the end runs seamlessly into the start (note tails wrap).
Samples LevelMusicSound(Rng& rng);
