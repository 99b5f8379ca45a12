/*
 * Finds the canvas a graphic belongs to and tests whether screen points hit it, either exactly or
 * with a minimum target size.
 */
#include "platform/ui/Graphic.hpp"

#include <algorithm>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectSpace.hpp"

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // Climbs to the root without stopping at the first canvas, so the outermost one wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

Rect Graphic::screenRect() const { return RectSpace::Of(gameObject()).screenRect(); }

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled() || isDestroyed() || !canvas()) return false;
    const RectSpace space = RectSpace::Of(gameObject());
    Vector2 local;
    return space.ToLocal(screenPoint, local) && space.rect.Contains(local);
}

bool Graphic::RaycastGrown(const Vector2& screenPoint, float minimum) const {
    if (!raycastTarget || !isActiveAndEnabled() || isDestroyed() || !canvas()) return false;
    const Rect r = screenRect();
    // Each axis grows on its own: with a minimum of 48, a 20 by 60 rectangle is tested as 48 by
    // 60.
    const float w = std::max(r.width, minimum), h = std::max(r.height, minimum);
    const Vector2 c = r.center();
    return Rect{c.x - w * 0.5f, c.y - h * 0.5f, w, h}.Contains(screenPoint);
}
