#include "platform/input/Screen.hpp"

#include <algorithm>

void Screen::SetSize(int w, int h) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

Rect Screen::safeArea() {
    const Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!safeArea_) return whole;
    // A safe area set for a larger screen must not reach past this one.
    const Vector2 lo = glm::clamp(safeArea_->min(), whole.min(), whole.max());
    const Vector2 hi = glm::clamp(safeArea_->max(), whole.min(), whole.max());
    return Rect::FromCorners(lo, hi);
}

void Screen::SetSafeArea(const Rect& area) { safeArea_ = area; }
