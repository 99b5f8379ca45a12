#pragma once
// The size of the screen (the window's drawable area) in pixels, and its safe area.
#include <optional>

#include "platform/input/Rect.hpp"

// Pixels kept clear on each edge of the screen.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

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
    // Keeps this many pixels clear on each edge of whatever size the screen has (a notch on the
    // left, rounded corners); replaces a safe area set before.
    static void SetSafeInsets(const SafeInsets& insets);
    static void ResetSafeArea() {
        safeArea_.reset();
        insets_.reset();
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline std::optional<Rect> safeArea_;
    static inline std::optional<SafeInsets> insets_;
};
