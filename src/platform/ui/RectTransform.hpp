#pragma once
// A UI element's rectangle: anchors in the parent's rectangle, a pivot, a position relative to
// the anchors and a size difference; its local scale is the transform's. Rotation is not used.
#include "platform/core/Reflect.hpp"
#include "platform/input/Rect.hpp"

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};         // lower-left anchor, as fractions of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};         // upper-right anchor
    Vector2 pivot{0.5f, 0.5f};             // the point it is placed by and scales about, 0..1 of itself
    Vector2 anchoredPosition{0, 0};        // the pivot's offset from the anchors' matching point
    Vector2 sizeDelta{100, 100};           // size minus the anchors' span (the size when anchors meet)

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    // The rectangle on the screen in pixels (origin bottom-left), through every parent's
    // placement and scale up to the canvas.
    Rect screenRect() const;
    // The transform's local scale (the health bar shrinks by its x).
    const Vector3& localScale() const;
    void SetLocalScale(const Vector3& s);
    // Screen pixels to this rectangle's space and back; false when it is flattened to nothing.
    bool ScreenToLocal(const Vector2& screen, Vector2& local) const;
    Vector2 LocalToScreen(const Vector2& local) const;

    QM_COMPONENT(RectTransform, fields(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))
};

#include "platform/ui/RectTransformUtility.hpp"
