/*
 * Keeps the panel's widgets in step with SettingsFile and lets keys or a pad work them. A moved
 * slider sends its value to SettingsFile::Preview, and Show writes settings back into the widgets
 * without notifying, so showing a value never counts as a change. Previewed values wait for
 * Commit, which Update calls in frames where no slider is held and OnDisable calls once more as
 * the panel goes away. Focus picks a row by its index in Rows(), and Nudge and Press then act on
 * that row.
 */
#include "frontend/SettingsPanel.hpp"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>

#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "save/SettingsFile.hpp"

namespace {
constexpr Vector2 kFocusMargin{24, 4};  // canvas units the focus frame stands out round its row (rows lie 10 apart)

bool AnyKeyDown(std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (Input::GetKeyDown(k)) return true;
    return false;
}

// Rounds to the nearest whole percent: 0.726 shows as 73%, where a plain cast would give 72%.
// Values above 1 are fine, so a control scale of 1.5 shows as 150%.
void ShowPercent(Text* label, float fraction) {
    if (label) label->text = fmt::format("{}%", static_cast<int>(std::lround(fraction * 100)));
}

// A slider's changes preview the settings with one field changed.
void Bind(Slider* slider, float PlayerSettings::*field) {
    if (!slider) return;
    // The member pointer is captured by value because the listener runs long after Bind has
    // returned. It starts from a copy of the current settings, so the other fields keep their
    // values.
    slider->AddListener([field](float v) {
        PlayerSettings s = SettingsFile::Current();
        s.*field = v;
        SettingsFile::Preview(s);
    });
}
}  // namespace

void SettingsPanel::Open() { gameObject().SetActive(true); }

void SettingsPanel::Close() { gameObject().SetActive(false); }

void SettingsPanel::ResetSettings() { SettingsFile::Reset(); }

// The subscription covers only changes from now on, so Show is also called once to catch up with
// those made while the panel was hidden. Focus starts afresh at each opening.
void SettingsPanel::OnEnable() {
    listener_ = SettingsFile::Subscribe([this](const PlayerSettings& s) { Show(s); });
    Show(SettingsFile::Current());
    focused_ = -1;
    if (FocusFrame) FocusFrame->gameObject().SetActive(false);
}

// The subscribed callback holds `this`, so it must be withdrawn before the panel can go away.
void SettingsPanel::OnDisable() {
    SettingsFile::Unsubscribe(listener_);
    listener_ = 0;
    SettingsFile::Commit();  // closed mid-drag, or the scene ends: nothing is lost
}

// Listeners are added here and not in OnEnable, which runs at each opening and would add them
// again.
void SettingsPanel::Start() {
    Bind(MusicSlider.get(), &PlayerSettings::musicVolume);
    Bind(EffectsSlider.get(), &PlayerSettings::effectsVolume);
    Bind(DeadZoneSlider.get(), &PlayerSettings::deadZone);
    Bind(SizeSlider.get(), &PlayerSettings::controlScale);
    Bind(OpacitySlider.get(), &PlayerSettings::controlOpacity);
    // A flip is complete at once, with no drag to wait out, so it goes through Change and not
    // Preview.
    if (Toggle* t = LeftHandedToggle.get())
        t->AddListener([](bool on) { SettingsFile::Change([on](PlayerSettings& s) { s.leftHanded = on; }); });
}

void SettingsPanel::Show(const PlayerSettings& s) {
    const std::pair<Slider*, float> sliders[] = {{MusicSlider.get(), s.musicVolume},
                                                 {EffectsSlider.get(), s.effectsVolume},
                                                 {DeadZoneSlider.get(), s.deadZone},
                                                 {SizeSlider.get(), s.controlScale},
                                                 {OpacitySlider.get(), s.controlOpacity}};
    // A notifying setter would run the listener from Bind and preview the value that is just being
    // shown.
    for (const auto& [slider, value] : sliders)
        if (slider) slider->SetValueWithoutNotify(value);
    if (LeftHandedToggle) LeftHandedToggle->SetIsOnWithoutNotify(s.leftHanded);
    ShowPercent(MusicValue.get(), s.musicVolume);
    ShowPercent(EffectsValue.get(), s.effectsVolume);
    ShowPercent(DeadZoneValue.get(), s.deadZone);
    ShowPercent(SizeValue.get(), s.controlScale);
    ShowPercent(OpacityValue.get(), s.controlOpacity);
}

void SettingsPanel::Update() {
    // One held slider holds back the write for all of them. A step made by key presses no slider,
    // so the next frame's Update commits it.
    bool held = false;
    for (Slider* s : {MusicSlider.get(), EffectsSlider.get(), DeadZoneSlider.get(), SizeSlider.get(), OpacitySlider.get()})
        held = held || (s && s->isPressed());
    if (!held) SettingsFile::Commit();
    if (MoveControlsReason) {
        const Button* move = MoveControlsButton();
        MoveControlsReason->SetActive(move && move->looksDisabled());
    }

    if (AnyKeyDown({"escape", "ac back", "pad b"})) {
        Close();
        return;
    }
    // Both directions wrap round: with 9 rows, down from row 8 gives 9 % 9 = 0 and up from row 0
    // gives 8 % 9 = 8. The first press of either only selects row 0.
    const int count = static_cast<int>(Rows().size());
    if (count == 0) return;
    if (AnyKeyDown({"down", "s", "pad dpdown"})) Focus(focused_ < 0 ? 0 : (focused_ + 1) % count);
    if (AnyKeyDown({"up", "w", "pad dpup"})) Focus(focused_ < 0 ? 0 : (focused_ + count - 1) % count);
    // Nudge and Press index Rows() with focused_, so they must not run while it is -1.
    if (focused_ < 0) return;
    if (AnyKeyDown({"left", "a", "pad dpleft"})) Nudge(-1);
    if (AnyKeyDown({"right", "d", "pad dpright"})) Nudge(+1);
    if (AnyKeyDown({"return", "space", "pad a"})) Press();
}

// A slider or switch is represented by its parent object where it has one, so the focus frame
// encloses what sits beside it too. A button stands for itself, which is why Press looks for it on
// the row directly. Unset widgets are left out and leave no gap in the numbering.
std::vector<GameObject*> SettingsPanel::Rows() const {
    std::vector<GameObject*> rows;
    for (Slider* s : {MusicSlider.get(), EffectsSlider.get(), DeadZoneSlider.get(), SizeSlider.get(), OpacitySlider.get()})
        if (s) rows.push_back(s->transform().parent() ? &s->transform().parent()->gameObject() : &s->gameObject());
    if (Toggle* t = LeftHandedToggle.get())
        rows.push_back(t->transform().parent() ? &t->transform().parent()->gameObject() : &t->gameObject());
    // A greyed Move controls is passed over, as a disabled control takes no focus.
    Button* moveControls = MoveControlsButton();
    if (moveControls && moveControls->looksDisabled()) moveControls = nullptr;
    for (Button* b : {ResetButton.get(), moveControls, DoneButton.get()})
        if (b) rows.push_back(&b->gameObject());
    return rows;
}

Button* SettingsPanel::MoveControlsButton() const {
    return MoveControlsSlot ? MoveControlsSlot->GetComponentInChildren<Button>() : nullptr;
}

// `row` must be a valid index into Rows(). The row is selected first, so keys work on it even when
// there is no frame to draw or its corners cannot be converted.
void SettingsPanel::Focus(int row) {
    focused_ = row;
    RectTransform* frame = FocusFrame.get();
    const Transform* card = frame ? frame->transform().parent() : nullptr;
    if (!card) return;
    // The row's rectangle in the card's space, wherever the row sits below the card.
    const RectSpace space = RectSpace::Of(card->gameObject());
    const Rect on = RectSpace::Of(*Rows()[static_cast<size_t>(row)]).screenRect();
    Vector2 lo, hi;
    if (!space.ToLocal(on.min(), lo) || !space.ToLocal(on.max(), hi)) return;
    // With anchors and pivot all at the centre, anchoredPosition is the offset from the card's
    // centre and sizeDelta is the full size. A row of 400 by 40 gets a frame of 448 by 48.
    frame->anchorMin = frame->anchorMax = frame->pivot = {0.5f, 0.5f};
    frame->anchoredPosition = (lo + hi) * 0.5f - space.rect.center();
    frame->sizeDelta = hi - lo + kFocusMargin * 2.0f;
    frame->gameObject().SetActive(true);
}

// For a switch the direction is the state: left is off and right is on, so repeating a key changes
// nothing. A row with neither widget ignores the key.
void SettingsPanel::Nudge(int direction) {
    GameObject* row = Rows()[static_cast<size_t>(focused_)];
    if (Slider* s = row->GetComponentInChildren<Slider>()) s->Step(direction);
    else if (Toggle* t = row->GetComponentInChildren<Toggle>()) t->SetIsOn(direction > 0);
}

void SettingsPanel::Press() {
    GameObject* row = Rows()[static_cast<size_t>(focused_)];
    if (Toggle* t = row->GetComponentInChildren<Toggle>()) t->Flip();
    else if (Button* b = row->GetComponent<Button>()) b->Click();
}
