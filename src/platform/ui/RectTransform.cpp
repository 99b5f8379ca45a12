/*
 * Works out each rectangle and point conversion from a fresh RectSpace, so a result a caller keeps
 * goes stale once an anchor, a scale or a parent changes; the local scale is held by the transform
 * alone.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/ui/RectSpace.hpp"

Rect RectTransform::rect() const { return RectSpace::Of(gameObject()).rect; }

Rect RectTransform::screenRect() const { return RectSpace::Of(gameObject()).screenRect(); }

const Vector3& RectTransform::localScale() const { return transform().localScale(); }

void RectTransform::SetLocalScale(const Vector3& s) { transform().SetLocalScale(s); }

bool RectTransform::ScreenToLocal(const Vector2& screen, Vector2& local) const {
    return RectSpace::Of(gameObject()).ToLocal(screen, local);
}

Vector2 RectTransform::LocalToScreen(const Vector2& local) const {
    return RectSpace::Of(gameObject()).ToScreen(local);
}
