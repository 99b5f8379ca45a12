#pragma once
// A see-through plain colour over the whole screen at the back of the interface (the red flash a
// blow on the hero shows): the smoothing pass lays it over the picture as it copies it to the
// screen, for nothing, instead of the interface blending a whole screen of pixels for it.
#include <span>

#include "platform/ui/UiDrawList.hpp"

// A plain rectangle with no outline or shadow over the whole of a `width` x `height` screen:
// every pixel under it gets the same blend.
bool SheetOverScreen(const UiDrawItem& item, int width, int height);

struct ScreenTint {
    Color color{0, 0, 0, 0};  // its colour; alpha 0 when there is none
    bool found() const { return color.a > 0; }
    // The tint `items` (back to front) start with on a `width` x `height` screen, if they do.
    static ScreenTint Leading(std::span<const UiDrawItem> items, int width, int height);
};
