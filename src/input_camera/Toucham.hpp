#pragma once
// The play camera: orbits the hero at a distance, yaw and height angle, turned by swipes on the
// right part of the screen; an enemy kill may swing it round on its own in slow motion.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/input/Touch.hpp"

class Toucham : public Behaviour {
public:
    Vector3 FirstPoint{0, 0, 0};   // where the current swipe began (pixels)
    Vector3 SecondPoint{0, 0, 0};  // the swipe's latest position (pixels)
    float xAngle = 0;              // orbit yaw, degrees
    float yAngle = 0;              // orbit height angle; the view's pitch is its negation
    float xAngleTemp = 0;          // xAngle when the swipe began
    float yAngleTemp = 0;          // yAngle when the swipe began
    Ref<Transform> LookAt;         // the orbit's centre and aim point
    float distance = 10;           // orbit radius
    bool SlowMotion = false;       // set by an enemy's death while its slow time runs
    bool StartSlow = false;        // the current slow turn has picked its direction
    float xspeed = 110;            // yaw speed of the slow turn, degrees per second
    float yspeed = 10;             // height-angle speed of the slow turn, degrees per second
    float LeftOrRight = 0;         // the latest slow turn's pick: 1 or 2

    void Start() override;
    void FixedUpdate() override;
    // Keeps the swipe starts and moves of frames that had no physics step.
    void Update() override;
    // One physics step of the slow-motion turn.
    void RotateSlowMotion();

    QM_COMPONENT(Toucham, fields(LookAt, distance, xspeed, yspeed))

private:
    void Swipe();
    void SwipeTouch(const Vector2& position, TouchPhase phase);
    void PlaceCamera();

    // A touch phase lasts one frame, and not every frame has a physics step: without these a
    // swipe whose start fell in such a frame would be measured from the previous swipe.
    std::vector<Touch> missedTouches_;
    bool steppedThisFrame_ = false;
};
