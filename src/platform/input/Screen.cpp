#include "platform/input/Screen.hpp"

#include <algorithm>

void Screen::SetSize(int w, int h) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

Rect Screen::safeArea() {
    const Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    Rect area = whole;
    if (insets_) {
        // Insets larger than the screen leave at least its middle pixel.
        const float l = static_cast<float>(std::clamp(insets_->left, 0, width_ - 1));
        const float r = static_cast<float>(std::clamp(insets_->right, 0, width_ - 1 - static_cast<int>(l)));
        const float b = static_cast<float>(std::clamp(insets_->bottom, 0, height_ - 1));
        const float t = static_cast<float>(std::clamp(insets_->top, 0, height_ - 1 - static_cast<int>(b)));
        area = {l, b, whole.width - l - r, whole.height - b - t};
    } else if (safeArea_) {
        area = *safeArea_;
    }
    // A safe area set for a larger screen must not reach past this one.
    const Vector2 lo = glm::clamp(area.min(), whole.min(), whole.max());
    const Vector2 hi = glm::clamp(area.max(), whole.min(), whole.max());
    return Rect::FromCorners(lo, hi);
}

void Screen::SetSafeArea(const Rect& area) {
    safeArea_ = area;
    insets_.reset();
}

void Screen::SetSafeInsets(const SafeInsets& insets) {
    insets_ = insets;
    safeArea_.reset();
}
