#pragma once
// Runs the real game without a window: a scripted timeline at fixed 60 Hz frames, then the state
// dump and, when GL can be had offscreen, screenshots. Only the frames kept as pictures are drawn.
#include "platform/runtime/Options.hpp"

// Returns the process exit code: 0 when the run went through, 2 on bad input, a data folder it
// cannot use or a dump or screenshot it cannot write (one line on stderr).
int RunHeadless(const RunOptions& options);
