#pragma once
// A pressable control. A click (a release over the button that took the press, a key bound to
// it, or Click()) calls the operation bound in the scene file on a component of the target
// object, with the optional text argument, and then any listeners added in code.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.hpp"

class Button : public Component {
public:
    bool interactable = true;          // when false it neither looks pressed nor clicks, and looks disabled
    Ref<GameObject> target;            // the object whose component receives the click
    std::string component;             // that component's type name; empty: every behaviour there that has the operation
    std::string operation;             // the operation's name ("Pause", "SelectLevel")
    std::string argument;              // passed as text when not empty ("Level3")
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};     // tint of the whole control while held
    float pressedScale = 0.92f;                     // size of the whole control while held
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.5f};    // tint of its own image while it looks disabled
    Color disabledChildColor{1, 1, 1, 1};           // tint of the images and labels on it meanwhile
    bool dimmed = false;  // looks disabled while still taking presses (an arrow with no page past it)

    // A click: runs the binding and the listeners when interactable and shown; false otherwise.
    bool Click();
    // Code that wants to hear clicks too (front-end pages built in code, tests).
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // Held by a finger or key that is still over it.
    bool isPressed() const { return pressed_ && interactable; }
    // Shown with the disabled look: not interactable, or dimmed.
    bool looksDisabled() const { return !interactable || dimmed; }
    void SetPressed(bool on) { pressed_ = on; }
    // What its image is multiplied by (and, while held, every image and label on it): white, the
    // pressed tint or the disabled tint.
    Color tint() const;

    QM_COMPONENT(Button, fields(interactable, target, component, operation, argument, pressedColor, pressedScale,
                                 disabledColor, disabledChildColor, dimmed))

private:
    void RunBinding();
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};
