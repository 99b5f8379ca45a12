#pragma once
// Runs the real game without a window: a scripted timeline at fixed 60 Hz frames, then the state
// dump and, when GL can be had offscreen, a screenshot.
#include "platform/runtime/Options.hpp"

// Returns the process exit code: 0 when the run went through, 2 on bad input (one line on stderr).
int RunHeadless(const RunOptions& options);
