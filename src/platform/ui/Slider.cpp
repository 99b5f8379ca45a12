/*
 * Turns presses, drags and steps into a value, and the value into anchors for the fill and handle.
 * Pointer and step input both end in SetValue, which clamps and places through
 * SetValueWithoutNotify before it calls the listeners. Looks run separately: Start records the
 * images' colours, and Restyle picks a state from interactable and pressed_.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0, which also keeps a zero out of the division below.
    if (maxValue <= minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    if (std::isnan(v)) return;
    // std::clamp needs its bounds in order, so the max collapses a reversed range to minValue.
    value = std::clamp(v, minValue, std::max(minValue, maxValue));
    Place();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing on past an end already reached tells nobody.
    if (value == before) return;
    const auto listeners = listeners_;  // a listener may add another
    for (auto& l : listeners) l(value);
}

void Slider::Step(int direction) {
    if (!interactable || step <= 0) return;
    // Keys land on whole steps, so a value set by a drag snaps to the grid on the first press.
    const float steps = std::round((value - minValue) / step) + static_cast<float>(direction);
    // With a range of 0..1 and a step of 0.05, a dragged 0.52 rounds to 10 steps, and one step up
    // gives 11, or 0.55.
    SetValue(minValue + steps * step);
}

void Slider::Start() {
    for (Image* image : gameObject().GetComponentsInChildren<Image>()) looks_.push_back({image, image->color});
    Place();
    Restyle();
}

// interactable is a plain field that can change without a call, so it is polled here; Restyle
// returns early when the state is the same.
void Slider::LateUpdate() { Restyle(); }

void Slider::OnPointerDown(PointerEventData& data) {
    if (!interactable) return;
    pressed_ = true;
    FollowPointer(data.position);
    Restyle();
}

void Slider::OnDrag(PointerEventData& data) {
    if (pressed_ && interactable) FollowPointer(data.position);
}

void Slider::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Restyle();
}

void Slider::FollowPointer(const Vector2& screen) {
    const Rect track = RectSpace::Of(gameObject()).screenRect();
    if (track.width <= 0) return;
    // On a track starting at x 100 and 400 wide, a finger at 200 gives 0.25. A drag beyond either
    // end holds that end's value.
    const float t = std::clamp((screen.x - track.xMin()) / track.width, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::Place() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

void Slider::Restyle() {
    const int state = !interactable ? 2 : pressed_ ? 1 : 0;
    if (state == shownState_) return;
    shownState_ = state;
    Image* handleImage = handleRect ? handleRect->gameObject().GetComponent<Image>() : nullptr;
    for (const Look& look : looks_) {
        if (look.image->isDestroyed()) continue;
        // Starts from the recorded colour, not the one showing, so tints don't pile up over
        // repeated changes.
        Color c = look.color;
        if (state == 1 && look.image == handleImage) c = pressedColor;
        if (state == 2) c = Times(c, disabledColor);
        look.image->color = c;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float s = state == 1 ? pressedScale : 1.0f;
        handle->SetLocalScale({s, s, 1});
    }
}
