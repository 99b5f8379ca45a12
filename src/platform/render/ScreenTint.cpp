#include "platform/render/ScreenTint.hpp"

#include "platform/ui/Image.hpp"

ScreenTint ScreenTint::Leading(std::span<const UiDrawItem> items, int width, int height) {
    if (items.empty()) return {};
    const UiDrawItem& item = items.front();
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    // Only a plain rectangle with no outline or shadow: its every pixel is the same blend.
    if (!image || image->shape != ImageShape::Rect || item.color.a <= 0 || item.color.a >= 1) return {};
    if (image->shadowColor.a * item.tint.a > 0) return {};
    if (image->outlineWidth > 0 && image->outlineColor.a * item.tint.a > 0) return {};
    const Rect& r = item.rect;
    if (r.xMin() > 0 || r.yMin() > 0 || r.xMax() < static_cast<float>(width) || r.yMax() < static_cast<float>(height))
        return {};
    return {item.color};
}
