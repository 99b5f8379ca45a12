#pragma once
// The real Level1 with its HUD on a phone-shaped screen, with the player's settings in a fresh
// data folder: helpers find each on-screen control's rectangle and touch it with a real finger.
#include "level/Level1Fixture.hpp"
#include "input_camera/ControlLayout.hpp"
#include "input_camera/Joystick.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/RectSpace.hpp"
#include "save/SettingsFile.hpp"

class HudTest : public Level1Test {
public:
    static constexpr int kWidth = 1560;
    static constexpr int kHeight = 720;

    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        Screen::ResetSafeArea();
        SettingsFile::Forget();
        Level1Test::SetUp();
    }
    void TearDown() override {
        Level1Test::TearDown();
        SettingsFile::Forget();
        Screen::ResetSafeArea();
        Screen::SetSize(1280, 720);
    }

    ControlLayout& layout() { return *Obj("Canvas").GetComponent<ControlLayout>(); }
    Joystick& stick() { return *Obj("Canvas/JoystickPad").GetComponent<Joystick>(); }
    // A control's rectangle on the screen, in pixels.
    Rect ScreenRect(const std::string& path) { return RectSpace::Of(Obj(path)).screenRect(); }
    Vector2 Centre(const std::string& path) { return ScreenRect(path).center(); }
    // Screen pixels from the pad's centre to a full deflection on one axis: a third of its width.
    float Reach() { return ScreenRect("Canvas/JoystickPad").width / 3.0f; }

    // A finger put down, moved and lifted, one frame each.
    void Down(Vector2 at, int finger = 0) {
        Input::InjectTouch(finger, TouchPhase::Began, at);
        Frames(1);
    }
    void Move(Vector2 at, int finger = 0) {
        Input::InjectTouch(finger, TouchPhase::Moved, at);
        Frames(1);
    }
    void Up(Vector2 at, int finger = 0) {
        Input::InjectTouch(finger, TouchPhase::Ended, at);
        Frames(1);
    }
    void Tap(Vector2 at, int finger = 0) {
        Down(at, finger);
        Up(at, finger);
    }
    void Drag(Vector2 from, Vector2 to, int finger = 0) {
        Down(from, finger);
        Move((from + to) * 0.5f, finger);
        Move(to, finger);
        Up(to, finger);
    }
};
