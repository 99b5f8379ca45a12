#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"

float Canvas::scaleFactor() const {
    const Rect safe = Screen::safeArea();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // The smaller ratio fits the whole reference inside: on a 4:3 screen the width decides,
    // on 21:9 the height does, and the spare room widens or heightens the canvas.
    return std::min(safe.width / referenceResolution.x, safe.height / referenceResolution.y);
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    const Rect safe = Screen::safeArea();
    const Vector2 size = s > 0 ? safe.size() / s : Vector2{0, 0};
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Rect Canvas::screenRect() const { return Screen::safeArea(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}
