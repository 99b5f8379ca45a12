#pragma once
// The cries of the hero and of the four kinds of undead. Each kind has its own body (pitch,
// tract size, growl) so a player can tell who is hurt, waking or dying.
#include "Dsp.hpp"

enum class EnemyKind { Brute, Male, Police, Girl };
enum class EnemyCry { Dead, Gut, Alert };

Samples EnemyCrySound(EnemyKind kind, EnemyCry cry, Rng& rng);
// A generic undead groan rising out of sleep.
Samples EnemyAwakeSound(Rng& rng);
// The hero hit: a short clean grunt.
Samples HeroGruntSound(Rng& rng);
// The hero's "hey!".
Samples HeroHeySound(Rng& rng);
