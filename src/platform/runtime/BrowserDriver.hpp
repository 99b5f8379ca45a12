#pragma once
// Runs the game in a web page: the browser calls one frame per animation frame.
#include "platform/runtime/Options.hpp"

// Sets the game up on the page's canvas and hands the frames to the browser; returns at once.
int RunInBrowser(const RunOptions& options);
