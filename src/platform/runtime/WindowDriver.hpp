#pragma once
// Runs the game in its window until the player closes it or the game quits.
#include "platform/runtime/Options.hpp"

int RunWindowed(const RunOptions& options);
