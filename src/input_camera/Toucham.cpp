#include "input_camera/Toucham.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "save/SettingsFile.hpp"

namespace {
constexpr float kStartAngle = -15.0f;
// Touches within screen width / 2.3 of the joystick's edge (the left one, or the right one in
// the left-handed layout) belong to the stick; the rest of the screen turns the view.
constexpr float kSwipeAreaDivisor = 2.3f;
// Added to both angles on every move of a swipe.
constexpr float kSwipeBias = 2.0f;
constexpr float kYawPerScreenWidth = 180.0f;
constexpr float kHeightPerScreenHeight = 90.0f;
constexpr float kSwipeMinHeight = -15.0f;
constexpr float kSlowMinHeight = -17.0f;
constexpr float kRestDistance = 5.0f;
constexpr float kZoomInRate = 2.0f;
constexpr float kPullBackRate = 4.2f;
constexpr float kHeightAboveTarget = 4.0f;
}  // namespace

void Toucham::Start() {
    SlowMotion = false;
    StartSlow = false;
    xAngle = kStartAngle;
    yAngle = kStartAngle;
    // Until the first physics step places it, the camera looks a little up.
    transform().SetRotation(Euler(yAngle, xAngle, 0));
}

void Toucham::FixedUpdate() {
    steppedThisFrame_ = true;
    if (SlowMotion) {
        missedTouches_.clear();
        RotateSlowMotion();
        return;
    }
    // The next slow turn picks its direction anew.
    StartSlow = false;
    if (distance > kRestDistance) distance -= kZoomInRate * Time::deltaTime();
    Swipe();
    PlaceCamera();
}

void Toucham::Update() {
    // Paused frames have no physics step by design; their touches are not kept.
    if (!steppedThisFrame_ && Time::timeScale() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) missedTouches_.push_back(touch);
        }
    }
    steppedThisFrame_ = false;
}

void Toucham::Swipe() {
    for (const Touch& touch : missedTouches_) SwipeTouch(touch.position, touch.phase);
    missedTouches_.clear();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        SwipeTouch(touch.position, touch.phase);
    }
}

void Toucham::SwipeTouch(const Vector2& position, TouchPhase phase) {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Measured where the finger is now, wherever its swipe began.
    const float fromStickEdge = SettingsFile::Current().leftHanded ? width - position.x : position.x;
    if (!(fromStickEdge > width / kSwipeAreaDivisor)) return;
    const Vector3 at{position.x, position.y, 0};
    if (phase == TouchPhase::Began) {
        FirstPoint = at;
        xAngleTemp = xAngle;
        yAngleTemp = yAngle;
    }
    if (phase == TouchPhase::Moved) {
        SecondPoint = at;
        xAngle = xAngleTemp + (SecondPoint.x - FirstPoint.x) * kYawPerScreenWidth / width + kSwipeBias;
        yAngle = yAngleTemp + (SecondPoint.y - FirstPoint.y) * kHeightPerScreenHeight / height + kSwipeBias;
        yAngle = Clamp(yAngle, kSwipeMinHeight, 0.0f);
    }
}

void Toucham::RotateSlowMotion() {
    if (!StartSlow) {
        // Half of the turns swing the other way; the flipped sign stays for later turns.
        LeftOrRight = static_cast<float>(Random::Range(1, 3));
        if (LeftOrRight == 1) xspeed = -xspeed;
        StartSlow = true;
    }
    const float dt = Time::deltaTime();
    distance += kPullBackRate * dt;
    yAngle -= dt * yspeed;
    xAngle -= dt * xspeed;
    yAngle = Clamp(yAngle, kSlowMinHeight, 0.0f);
    PlaceCamera();
}

void Toucham::PlaceCamera() {
    const Vector3 target = LookAt->position();
    const Quaternion orbit = Euler(-yAngle, xAngle, 0);
    transform().SetPosition(target + orbit * Vector3(0, 0, -distance));
    transform().LookAt(target);
    // Raised to a fixed height over the hero, still aimed as the orbit aimed it.
    Vector3 p = transform().position();
    p.y = target.y + kHeightAboveTarget;
    transform().SetPosition(p);
}
