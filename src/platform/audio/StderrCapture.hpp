#pragma once
// Holds back what C libraries print on standard error (the sound libraries' complaints about a
// missing card) from construction until Finish, so the game can decide what the player sees.
#include <cstdio>
#include <string>
#include <vector>

class StderrCapture {
public:
    // Starts holding back standard error; with no temporary file to hold it, lets it through.
    StderrCapture();
    // Puts standard error back if Finish was not called.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts standard error back and returns the lines held back, without their newlines.
    std::vector<std::string> Finish();

private:
    int saved_ = -1;           // the real standard error while it is held back
    std::FILE* held_ = nullptr;
};
