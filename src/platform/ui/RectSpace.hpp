#pragma once
// Where a UI object's own space sits on the screen: screen = origin + scale * local, with the
// object's rectangle in that space. Worked out through the parents up to the canvas.
#include "platform/input/Rect.hpp"

class GameObject;

struct RectSpace {
    Vector2 origin{0, 0};  // the screen position of the object's pivot
    Vector2 scale{1, 1};   // screen pixels per local unit on each axis (canvas scale x local scales)
    Rect rect;             // the object's rectangle, relative to its pivot

    // The space of an object: a root canvas covers the safe area, a RectTransform places itself
    // in its parent's rectangle, any other object shares its parent's space.
    static RectSpace Of(const GameObject& go);

    Vector2 ToScreen(const Vector2& local) const { return origin + scale * local; }
    // False when the space is flattened (a zero scale) or the point is not a number.
    bool ToLocal(const Vector2& screen, Vector2& local) const;
    Rect screenRect() const { return Rect::FromCorners(ToScreen(rect.min()), ToScreen(rect.max())); }
};
