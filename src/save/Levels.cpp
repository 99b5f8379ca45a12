/*
 * Turns a Levels row into one line of text.
 */
#include "save/Levels.hpp"

#include <fmt/format.h>

std::string Levels::ToString() const { return fmt::format("[Levels: id={0}, UnlockLevels={1}]", id, UnlockLevels); }
