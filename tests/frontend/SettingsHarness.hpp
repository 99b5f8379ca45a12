#pragma once
// The settings panel as a player reaches it: real taps and drags through the game's input at a
// phone-shaped 1560x720 screen, on the settings file of the test's fresh data folder.
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/RectSpace.hpp"
#include "save/SettingsFile.hpp"

// Mixed into a fixture that has Frames(n) and Obj(path).
template <typename Fixture>
class SettingsHarness : public Fixture {
public:
    void SetUp() override {
        Screen::SetSize(1560, 720);
        Input::Reset();
        SettingsFile::Forget();
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        Input::Reset();
        SettingsFile::Forget();
        Screen::SetSize(1280, 720);
    }

    Rect ScreenRect(const std::string& path) { return RectSpace::Of(this->Obj(path)).screenRect(); }
    // The point at `fraction` of a slider's track, on its middle line.
    Vector2 OnTrack(const std::string& slider, float fraction) {
        const Rect r = ScreenRect(slider);
        return {r.x + fraction * r.width, r.center().y};
    }
    void Touch(TouchPhase phase, const Vector2& at) {
        Input::InjectTouch(0, phase, at);
        this->Frames(1);
    }
    // A finger down and up on the middle of the object.
    void Tap(const std::string& path) {
        const Vector2 at = ScreenRect(path).center();
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
    }
    // A finger down at `from` that moves to `to` in a few frames and stays down.
    void DragAndHold(const Vector2& from, const Vector2& to) {
        Touch(TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) Touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 4));
    }
    void Key(const std::string& name) {
        Input::InjectKey(name, true);
        this->Frames(1);
        Input::InjectKey(name, false);
        this->Frames(1);
    }
    // What the settings file holds now.
    PlayerSettings Stored() { return SettingsFile::Load(SettingsFile::Path()); }
};
