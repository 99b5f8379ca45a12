#pragma once
// The command line of the game binary.
#include <optional>
#include <string>

#include "platform/input/Screen.hpp"

struct RunOptions {
    bool headless = false;
    bool control = false;    // a headless run driven by commands on standard input
    std::string record;      // with control: the timeline of the run, written when it ends
    bool help = false;
    std::string scene = "StartScreen";
    unsigned seed = 1;
    std::string input;       // timeline file
    float seconds = 10.0f;   // length of a headless run in seconds of the run
    bool secondsGiven = false;
    std::string dataDir;
    std::string dump;
    std::string screenshot;
    // A headless run's size; a window given no --size opens in a phone shape fitting the desktop.
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was on the command line
    bool fullscreen = false;
    // Pixels kept clear on each edge, as a phone's notch or rounded corners would (--safe-area).
    std::optional<SafeInsets> safeArea;
};

// Reads argv; on a wrong option returns nothing and names the problem in `error`.
std::optional<RunOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
// The --help text, every option with one line.
std::string UsageText();
