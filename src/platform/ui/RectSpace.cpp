/*
 * Finds where an object sits on the screen by climbing its parents to a root canvas, or to the
 * whole screen when there is none, then composing origin and scale on the way back down. Nothing
 * is cached, so each call walks the chain again and reads the current anchors and scales.
 */
#include "platform/ui/RectSpace.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
constexpr float kFlat = 1e-6f;

RectSpace ScreenSpace() {
    return {{0, 0}, {1, 1}, {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}
}  // namespace

RectSpace RectSpace::Of(const GameObject& go) {
    if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        const float s = canvas->scaleFactor();
        return {canvas->screenRect().center(), {s, s}, canvas->rect()};
    }
    const Transform* parent = go.transform().parent();
    const RectSpace outer = parent ? Of(parent->gameObject()) : ScreenSpace();
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return outer;

    const Rect& p = outer.rect;
    const Vector2 anchorLo = p.min() + rt->anchorMin * p.size();
    const Vector2 anchorHi = p.min() + rt->anchorMax * p.size();
    // In a parent 200 wide, anchors 0 and 1 with a sizeDelta of -20 give 180; when the anchors
    // meet, sizeDelta is the size itself.
    const Vector2 size = anchorHi - anchorLo + rt->sizeDelta;
    // The anchored position moves the pivot away from the matching point of the anchor box.
    const Vector2 pivotInParent = anchorLo + rt->pivot * (anchorHi - anchorLo) + rt->anchoredPosition;
    const Vector3& s3 = go.transform().localScale();
    const Vector2 localScale{s3.x, s3.y};

    RectSpace out;
    out.origin = outer.ToScreen(pivotInParent);
    out.scale = outer.scale * localScale;
    // The pivot is the local zero, so a width of 100 with a pivot of 0.25 runs from -25 to 75.
    out.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    return out;
}

bool RectSpace::ToLocal(const Vector2& screen, Vector2& local) const {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
    // The scale is the divisor below. Only its magnitude is tested, so a mirrored (negative) scale
    // still converts.
    if (!(std::fabs(scale.x) > kFlat) || !(std::fabs(scale.y) > kFlat)) return false;  // NaN fails too
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return false;
    local = (screen - origin) / scale;
    return true;
}
