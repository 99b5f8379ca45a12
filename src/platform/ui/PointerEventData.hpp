#pragma once
// What a UI pointer event tells its handler: which finger, where it is, how far it moved since
// the last event and where it went down.
#include "platform/core/Math.hpp"

class Camera;

struct PointerEventData {
    int pointerId = 0;                  // the touch's finger id (the mouse is 0; keys are below 0)
    Vector2 position{0, 0};             // screen pixels, origin bottom-left
    Vector2 delta{0, 0};                // movement since the previous event of this press
    Vector2 pressPosition{0, 0};        // where the press began
    const Camera* pressEventCamera = nullptr;  // overlay canvases see presses through no camera
};
