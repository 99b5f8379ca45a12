#pragma once
// The size of the screen (the window's drawable area) in pixels, and its safe area.
#include <optional>

#include "platform/input/Rect.hpp"

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // The window reports its drawable size here; headless runs set any size (at least 1x1).
    static void SetSize(int w, int h);
    // The part of the screen clear of notches and rounded corners; the whole screen by default.
    static Rect safeArea();
    // Pretends to a phone's safe area (clipped to the screen); Reset goes back to the whole screen.
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea() { safeArea_.reset(); }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline std::optional<Rect> safeArea_;
};
