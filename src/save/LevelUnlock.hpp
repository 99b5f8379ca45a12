#pragma once
// The next level opened by a win: when the level won is the highest one unlocked (and below the
// last), UnlockLevels becomes its number plus 1. A win whose write fails (a full disk) is kept for
// the rest of the run and written again at each visit of the level selection until it lands.
#include <string>

class LevelUnlock {
public:
    static constexpr int kLastLevel = 10;  // an unlocked level of 10 or more stays

    // Applies the rule to a win of the scene `chosen` ("Level3"); `reach` becomes UnlockLevels as
    // read, then the level opened. A failed read throws SaveError, as every access does; a failed
    // write is kept to be tried again, logged, and returns the line that tells the player (else empty).
    static std::string Win(const std::string& chosen, int& reach);
    // Writes a kept win again; empty when none is kept or it landed now, else the line for the player.
    static std::string RetryKept();
    // Drops a kept win.
    static void Forget();

private:
    static inline std::string kept_;  // the scene of a win whose unlock could not be written
};
