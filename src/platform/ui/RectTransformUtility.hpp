#pragma once
// Screen points against UI rectangles, as the joystick and the pointer routing need them.
#include "platform/core/Math.hpp"

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point in `rect`'s own space (relative to its pivot), inside the rectangle or
    // not. False, leaving `local` alone, when the point cannot be converted: the rectangle or a
    // parent is scaled to nothing, or the point is not a number. Canvases are screen overlays,
    // so the camera (nullptr when the UI is drawn without one) does not change the result.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& local);
    // Whether the screen point lies on the rectangle (edges at its lower-left count, the far ones do not).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
};
