#pragma once
// One finger on the screen as seen in this frame.
#include "platform/core/Math.hpp"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;                 // stays the same from Began to Ended; the mouse is 0
    Vector2 position{0, 0};           // screen pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};      // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A raw finger event as the platform (or an injection) reports it.
enum class FingerEvent { Down, Move, Up, Cancel };
