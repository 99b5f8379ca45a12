/*
 * Formats one sequence row as a single bracketed log line.
 */
#include "save/sqlite_sequence.hpp"

#include <fmt/format.h>

std::string sqlite_sequence::ToString() const { return fmt::format("[sqlite_sequence: name={0}, seq={1}]", name, seq); }
