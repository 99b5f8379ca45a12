// Quillmarsh: parses the command line, registers the game's components and runs the loop.
#include <cstdio>
#include <iostream>

#include "GameComponents.hpp"
#include "platform/input/Screen.hpp"
#include "platform/runtime/ControlDriver.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/runtime/HeadlessDriver.hpp"
#include "platform/runtime/Options.hpp"
#include "platform/runtime/WindowDriver.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quillmarsh: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // SDL 2 tells nothing of notches or rounded corners; the option stands in for a phone's.
    if (options->safeArea) Screen::SetSafeInsets(*options->safeArea);
    RegisterPlatformComponents();
    RegisterGameComponents();
    if (options->control) return RunControlled(*options, std::cin, std::cout);
    return options->headless ? RunHeadless(*options) : RunWindowed(*options);
}
