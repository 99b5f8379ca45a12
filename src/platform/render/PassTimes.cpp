/*
 * Books the time between successive marks to passes; Start must precede a frame's first Mark,
 * because it sets the moment measured from and counts the frame that AverageMs divides by.
 */
#include "platform/render/PassTimes.hpp"

#include <epoxy/gl.h>

void PassTimes::SetEnabled(bool on) {
    enabled_ = on;
    frames_ = 0;
    totalMs_.fill(0);
}

void PassTimes::Start() {
    if (!enabled_) return;
    glFinish();
    ++frames_;
    last_ = Clock::now();
}

void PassTimes::Mark(Pass pass) {
    if (!enabled_) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    totalMs_[pass] += std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
}

double PassTimes::AverageMs(Pass pass) const { return frames_ > 0 ? totalMs_[pass] / frames_ : 0.0; }

const char* PassTimes::Name(Pass pass) {
    // Indexed by Pass, so the order must match the enum.
    static const char* const kNames[kCount] = {"collect", "clear", "solid", "sky", "overlays", "particles", "smoothing", "ui"};
    return kNames[pass];
}
