#pragma once
// The music: a short victory fanfare and the level's theme, three loops of different lengths
// that play together; each loop's end runs seamlessly into its start (note tails wrap).
#include "Dsp.hpp"

Samples VictoryTuneSound(Rng& rng);
// The bed: drums, bass and chords, 4 bars at 98 beats a minute.
Samples LevelMusicSound(Rng& rng);
// The tune over it, 5 bars.
Samples LevelMusicTuneSound(Rng& rng);
// Plucked bells, 3 bars.
Samples LevelMusicBellsSound(Rng& rng);
