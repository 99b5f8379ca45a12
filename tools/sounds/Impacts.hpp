#pragma once
// Hits: steel on flesh and steel (inharmonic ringing partials over a struck transient), the wet
// squelch of blood, and the heavy gate.
#include "Dsp.hpp"

// The sword connecting: a bright ring that decays over a second.
Samples SwordHitSound(Rng& rng);
// Blade on blade when blocking: higher, shorter and harder, with a low knock.
Samples BlockSound(Rng& rng);
// A wet hit: a low thump, a resonant squelch sweeping down and a few droplets.
Samples BloodSound(Rng& rng);
// The gate struck: wooden planks and iron fittings, then the wet hit.
Samples GateBloodSound(Rng& rng);
