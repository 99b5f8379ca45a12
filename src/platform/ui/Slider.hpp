#pragma once
// A horizontal slider: a track (this object's rectangle), a fill from its left edge to the value
// and a handle at the value. A press jumps the value to the finger and a drag follows it; keys and
// a pad move it a step at a time through Step. Code hears changes through its listeners.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/RectTransform.hpp"

class Image;

class Slider : public Behaviour {
public:
    float minValue = 0;                       // the value at the track's left end
    float maxValue = 1;                       // the value at its right end
    float value = 1;                          // minValue..maxValue
    float step = 0.05f;                       // one key or pad press
    bool interactable = true;                 // when false it takes no presses and looks disabled
    Ref<RectTransform> fillRect;              // stretched from the left edge to the value
    Ref<RectTransform> handleRect;            // placed at the value
    Color pressedColor{0.878f, 0.698f, 0.290f, 1};  // the handle's colour while held
    float pressedScale = 1.2f;                // the handle's size while held
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.5f};    // tint of every image on it while disabled

    // Sets the value (clamped to the range), moves the fill and handle and tells the listeners
    // when it changed.
    void SetValue(float v);
    // The same without telling anyone (a panel showing the stored settings).
    void SetValueWithoutNotify(float v);
    // Moves the value by `direction` steps (keys and pad); nothing when not interactable.
    void Step(int direction);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    // Held by a finger.
    bool isPressed() const { return pressed_ && interactable; }
    // Code that wants to hear every change of the value.
    void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

    void Start() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    QM_COMPONENT(Slider, fields(minValue, maxValue, value, step, interactable, fillRect, handleRect, pressedColor,
                                pressedScale, disabledColor))

private:
    struct Look {
        Image* image;
        Color color;  // its colour as the scene gave it
    };
    void FollowPointer(const Vector2& screen);
    void Place();
    void Restyle();

    std::vector<std::function<void(float)>> listeners_;
    std::vector<Look> looks_;
    bool pressed_ = false;
    int shownState_ = -1;  // the look last applied: 0 plain, 1 held, 2 disabled
};
