/*
 * Converts and hit-tests screen points in the rectangle's own units, with the parents' placement
 * and scale already undone by RectSpace.
 */
#include "platform/ui/RectTransformUtility.hpp"

#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint, const Camera*,
                                                              Vector2& local) {
    Vector2 out;
    if (!RectSpace::Of(rect.gameObject()).ToLocal(screenPoint, out)) return false;
    local = out;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera*) {
    const RectSpace space = RectSpace::Of(rect.gameObject());
    Vector2 local;
    // The order matters: ToLocal fills `local`, and when it fails the && stops before Contains
    // reads it.
    return space.ToLocal(screenPoint, local) && space.rect.Contains(local);
}
