#pragma once
// The root of a UI: lays its children out on a 1920x1080 reference and scales that to the
// screen's safe area, by width or by height, whichever keeps every control on screen.
#include "platform/core/Reflect.hpp"
#include "platform/input/Rect.hpp"

class Canvas : public Component {
public:
    Vector2 referenceResolution{1920, 1080};
    int sortingOrder = 0;  // canvases draw in this order (then hierarchy order); later on top

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units, centred on its pivot (the safe area's centre).
    Rect rect() const;
    // The screen rectangle it covers: the safe area.
    Rect screenRect() const;
    // True when no ancestor carries a canvas: only the outermost canvas scales.
    bool isRootCanvas() const;

    QM_COMPONENT(Canvas, fields(referenceResolution, sortingOrder))
};
