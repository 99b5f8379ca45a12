/*
 * Holds an on/off state and mirrors it in the knob, track and label. A click travels from the
 * Button's listener through Flip to SetIsOn, which updates the state and the visuals before
 * calling the listeners, so they find the new state in place.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void Toggle::Start() {
    if (Button* button = gameObject().GetComponent<Button>()) button->AddListener([this] { Flip(); });
    Show();
}

void Toggle::Flip() {
    const Button* button = gameObject().GetComponent<Button>();
    // Without a Button the toggle still flips; only one that is present and not interactable
    // blocks it.
    if (button && !button->interactable) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    const auto listeners = listeners_;  // a listener may add another
    for (auto& l : listeners) l(isOn);
}

void Toggle::Show() {
    const float end = isOn ? 1.0f : 0.0f;
    if (RectTransform* k = knob.get()) {
        k->anchorMin = {end, k->anchorMin.y};
        k->anchorMax = {end, k->anchorMax.y};
        // The pivot follows the anchor, so the knob stays inside the track at either end.
        k->pivot = {end, k->pivot.y};
    }
    if (Image* t = track.get()) t->color = isOn ? onColor : offColor;
    if (Text* label = stateLabel.get()) label->text = isOn ? "On" : "Off";
}
