#include "input_camera/Joystick.hpp"

#include "platform/input/DeadZone.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "player/Hero.hpp"

namespace {
// A third of the pad's size from its pivot gives a full deflection.
constexpr float kReach = 3.0f;
}  // namespace

void Joystick::Start() {
    bgImage = GetComponent<Image>();
    joystickImg = transform().GetChild(0).gameObject().GetComponent<Image>();
}

void Joystick::OnDrag(PointerEventData& ped) {
    RectTransform& pad = *bgImage->GetComponent<RectTransform>();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(pad, ped.position, ped.pressEventCamera,
                                                                  local))
        return;
    local.x /= pad.sizeDelta.x;
    local.y /= pad.sizeDelta.y;
    inputVector = Vector3(kReach * local.x, 0, kReach * local.y);
    if (glm::length(inputVector) > 1.0f) inputVector = glm::normalize(inputVector);
    // Both offsets scale with the pad's width, so a wide pad's knob rises as far as it slides.
    const float rim = pad.sizeDelta.x / kReach;
    joystickImg->GetComponent<RectTransform>()->anchoredPosition =
        Vector2(inputVector.x * rim, inputVector.z * rim);
}

void Joystick::OnPointerDown(PointerEventData& ped) {
    held_ = true;
    OnDrag(ped);
}

void Joystick::OnPointerUp(PointerEventData&) {
    held_ = false;
    inputVector = Vector3(0, 0, 0);
    joystickImg->GetComponent<RectTransform>()->anchoredPosition = Vector2(0, 0);
    // The hero halts on the spot instead of sliding, in the air too.
    Player->GetComponent<Hero>()->Rbody->SetVelocity(Vector3(0, 0, 0));
}

void Joystick::OnDisable() {
    // A finger on the pad lets go as if lifted, so the hero does not slide on once play goes on.
    // The level being torn down may have taken the hero already.
    const Hero* hero = Player ? Player->GetComponent<Hero>() : nullptr;
    if (held_ && joystickImg && hero && hero->Rbody) {
        PointerEventData lifted{};
        OnPointerUp(lifted);
        return;
    }
    held_ = false;
    inputVector = Vector3(0, 0, 0);
    if (joystickImg) joystickImg->GetComponent<RectTransform>()->anchoredPosition = Vector2(0, 0);
}

float Joystick::Horizontal() const {
    const float x = ApplyDeadZone(inputVector.x, deadZone);
    return x != 0 ? x : Input::GetAxis("Horizontal");
}

float Joystick::Vertical() const {
    const float z = ApplyDeadZone(inputVector.z, deadZone);
    return z != 0 ? z : Input::GetAxis("Vertical");
}
