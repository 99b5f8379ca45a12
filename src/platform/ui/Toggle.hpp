#pragma once
// An on/off switch: the Button on the same object gives it presses, keys and its pressed and
// disabled looks; a click flips it. Its knob slides to the right end when on, its track takes the
// on or off colour and its label says "On" or "Off". Code hears changes through its listeners.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class Toggle : public Behaviour {
public:
    bool isOn = false;
    Ref<RectTransform> knob;                       // sits at the left end when off, the right when on
    Ref<Image> track;                              // takes onColor or offColor
    Ref<Text> stateLabel;                          // "On" or "Off"
    Color onColor{0.878f, 0.698f, 0.290f, 1};      // the track while on (the gold accent)
    Color offColor{0.227f, 0.255f, 0.314f, 1};     // the track while off

    // Sets the state, shows it and tells the listeners when it changed.
    void SetIsOn(bool on);
    // The same without telling anyone (a panel showing the stored settings).
    void SetIsOnWithoutNotify(bool on);
    // Turns it over (a click); nothing when its button is not interactable.
    void Flip();
    // Code that wants to hear every change.
    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

    void Start() override;

    QM_COMPONENT(Toggle, fields(isOn, knob, track, stateLabel, onColor, offColor), ops(Flip))

private:
    void Show();
    std::vector<std::function<void(bool)>> listeners_;
};
