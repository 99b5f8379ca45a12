#pragma once
// The UI in the order it is drawn, for the renderer and for finding what a press lands on:
// canvases by sorting order, then each canvas's active objects in hierarchy order (later on top).
#include <vector>

#include "platform/input/Rect.hpp"

class Graphic;
class Scene;

struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text
    Rect rect;                         // on the screen, pixels, origin bottom-left
    Color color;                       // its colour, tinted by the button it belongs to
    float pixelsPerUnit = 1;           // screen pixels per canvas unit here (font sizes, corner radii)
    Color tint{1, 1, 1, 1};            // that button's tint alone (for an image's outline and shadow)
};

class UiDrawList {
public:
    // Every shown graphic (active object, enabled component) under a canvas, back to front.
    static std::vector<Graphic*> Ordered(const Scene& scene);
    // The same with their screen rectangles and final colours.
    static std::vector<UiDrawItem> Collect(const Scene& scene);
};
