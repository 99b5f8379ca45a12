#pragma once
// A headless game driven by a program: one JSON command a line on standard input (step frames,
// add timeline events, read the state dump, take a screenshot, quit), one JSON answer a line on
// standard output. A command that cannot be carried out answers why and leaves the game as it was.
#include <iosfwd>

#include "platform/runtime/Options.hpp"

// Returns the process exit code: 0 when the commands ran out or said quit, 2 when the run cannot
// start or its timeline (--record) or dump (--dump) cannot be written (one line on stderr).
int RunControlled(const RunOptions& options, std::istream& commands, std::ostream& answers);
