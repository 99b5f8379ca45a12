#pragma once
// Routes touches to the UI at the start of each frame, after InputSystem: a press goes to the
// topmost raycast target under the finger (its object or the nearest ancestor with a behaviour
// or a button), drags and the release go to the control that took the press, and a button
// clicks on a release over itself. One finger per control, so two fingers work two controls.
// Keys and game-pad buttons in ButtonBindings press the on-screen control of that name.
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/PointerEventData.hpp"

class Button;

class UiSystem : public Subsystem {
public:
    void PollInput() override;
    void SceneEnding(Scene&) override { presses_.clear(); }

    // A scripted tap on a shown control: pointer down and up on its behaviours, then its
    // button's click. True when its button clicked (or, without a button, a behaviour heard it).
    bool ClickButton(GameObject& control);
    // The same for an object found by path from a scene root ("Canvas/Pause") or by name.
    bool ClickButton(const std::string& pathOrName);
    // A scripted hold and its release (a long press of the block button).
    bool PressButton(GameObject& control);
    bool ReleaseButton(GameObject& control);

    // True while the finger lies on a raycast target or holds a UI control.
    bool IsPointerOverUi(int fingerId) const;
    // The control a finger's press went to, or nullptr.
    GameObject* pressTarget(int fingerId) const;

private:
    struct Press {
        int pointerId;
        std::string key;  // the key or "script" holding it; empty for a finger
        Ref<GameObject> target;
        PointerEventData data;
    };
    void RouteTouches(Scene& scene);
    void RouteKeys(Scene& scene);
    bool Held(const GameObject& control) const;
    // A key other than `released`, bound to the named control, that is still down; or nullptr.
    const std::string* HeldKeyFor(const std::string& objectName, const std::string& released) const;
    // Starts a press on a control and tells its behaviours; its button looks pressed.
    Press& Begin(Scene& scene, GameObject& control, int pointerId, const std::string& key, const Vector2& at);
    // Ends a press: pointer up to its behaviours; the button lets go.
    void End(Press& press);

    std::vector<Press> presses_;
};
