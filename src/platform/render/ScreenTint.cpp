/*
 * Looks at the backmost interface item alone: it gives a tint when its alpha lies strictly between
 * 0 and 1 and it passes the plain sheet test, otherwise a colour with alpha 0.
 */
#include "platform/render/ScreenTint.hpp"

#include "platform/ui/Image.hpp"

bool SheetOverScreen(const UiDrawItem& item, int width, int height) {
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image || image->shape != ImageShape::Rect) return false;
    // A shadow or outline rules the item out only if it shows once tinted: shadow alpha 0.5 under
    // tint alpha 0 passes.
    if (image->shadowColor.a * item.tint.a > 0) return false;
    if (image->outlineWidth > 0 && image->outlineColor.a * item.tint.a > 0) return false;
    const Rect& r = item.rect;
    return r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= static_cast<float>(width) && r.yMax() >= static_cast<float>(height);
}

ScreenTint ScreenTint::Leading(std::span<const UiDrawItem> items, int width, int height) {
    if (items.empty()) return {};
    const UiDrawItem& item = items.front();
    if (item.color.a <= 0 || item.color.a >= 1 || !SheetOverScreen(item, width, height)) return {};
    return {item.color};
}
