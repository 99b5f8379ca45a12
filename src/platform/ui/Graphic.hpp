#pragma once
// Something the UI draws in its RectTransform: an image or a text. A raycast target also
// catches presses, so what lies under it gets none.
#include "platform/core/Reflect.hpp"
#include "platform/input/Rect.hpp"

class Canvas;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The canvas it is drawn on (the outermost one above it), or nullptr.
    Canvas* canvas() const;
    // Its rectangle on the screen in pixels.
    Rect screenRect() const;
    // Whether a press at this screen point lands on it (drawn, a raycast target, inside it).
    bool Raycast(const Vector2& screenPoint) const;
    // Whether a press lands within its rectangle grown about its centre to at least `minimum`
    // pixels each way: small controls stay easy to hit without being drawn larger.
    bool RaycastGrown(const Vector2& screenPoint, float minimum) const;
};
