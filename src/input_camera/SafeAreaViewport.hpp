#pragma once
// Keeps a corner view (the mini-map) inside the screen's safe area: its camera's rectangle is
// given as fractions of the safe area, the space the canvas lays its controls in, so a frame
// drawn round it on the canvas stays on it whatever notch or inset the screen has.
#include "platform/core/Behaviour.hpp"
#include "platform/input/Rect.hpp"
#include "platform/render/RectCodec.hpp"

class SafeAreaViewport : public Behaviour {
public:
    Rect safeRect{0, 0, 1, 1};  // the view's rectangle as fractions of the safe area, from its bottom left

    void Start() override { Place(); }
    // Every frame, since a window can change size or the safe area move.
    void LateUpdate() override { Place(); }
    // Sets the camera's rectangle (fractions of the whole screen) from safeRect.
    void Place();

    QM_COMPONENT(SafeAreaViewport, fields(safeRect))
};
