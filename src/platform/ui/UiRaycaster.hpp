#pragma once
// Finds what a press at a screen point lands on, and which object answers it.
#include "platform/core/Math.hpp"

class GameObject;
class Graphic;
class Scene;

class UiRaycaster {
public:
    // The topmost shown raycast target under the point, or nullptr.
    static Graphic* TopmostAt(const Scene& scene, const Vector2& screenPoint);
    // The object that takes a press on `hit`: it, or its nearest ancestor, that has a behaviour
    // (pointer handlers) or a button; nullptr when none has.
    static GameObject* HandlerFor(GameObject& hit);
    // The handler of the topmost target under the point, or nullptr. Short of one, a control
    // whose hit area (grown to the minimum hit size) holds the point and that lies above
    // whatever else is under it.
    static GameObject* HandlerAt(const Scene& scene, const Vector2& screenPoint);
    // The smallest hit area in screen pixels each way; 0, the rectangles as drawn, unless set.
    static void SetMinimumHitSize(float pixels) { minimumHitSize_ = pixels; }
    static float minimumHitSize() { return minimumHitSize_; }

private:
    static inline float minimumHitSize_ = 0;
};
