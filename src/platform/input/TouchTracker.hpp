#pragma once
// Turns finger downs, moves and ups (from SDL or injected) into per-frame touches with phases.
// Events queue up between frames and take effect at the next Advance(), so every touch shows
// Began for one whole frame and Ended or Canceled for one frame before it is dropped.
#include <deque>
#include <vector>

#include "platform/input/Touch.hpp"

class TouchTracker {
public:
    // Queues an event for the next frame, its position clamped to the screen.
    void Queue(int fingerId, FingerEvent kind, const Vector2& position);
    // Starts a frame: drops last frame's ended touches and applies the queued events.
    void Advance();
    // This frame's touches, in the order their fingers went down.
    const std::vector<Touch>& touches() const { return touches_; }
    // True while the finger is down (or has a down waiting for the next frame).
    bool IsDown(int fingerId) const;
    // Cancels every finger at the next frame (the window lost focus).
    void CancelAll();
    void Clear();

private:
    Touch* Find(int fingerId);
    // Where the finger was last put: its latest queued event, else its touch, else the origin.
    Vector2 LastPosition(int fingerId) const;
    // Applies one event; false when it must wait for the next frame.
    bool Apply(int fingerId, FingerEvent kind, const Vector2& position);

    struct Pending {
        int fingerId;
        FingerEvent kind;
        Vector2 position;
    };
    std::vector<Touch> touches_;
    std::vector<Vector2> frameStart_;  // each touch's position when the frame began
    std::deque<Pending> pending_;
};
