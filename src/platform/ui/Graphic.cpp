/*
 * Finds the canvas a graphic belongs to and tests screen points against its rectangle, converting
 * them to local space first.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectSpace.hpp"

Canvas* Graphic::canvas() const {
    // Overwritten on the way up without stopping, so the outermost canvas wins over a nested one.
    Canvas* found = nullptr;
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
