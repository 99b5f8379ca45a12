/*
 * Feeds keys, SDL events and touches into the input subsystem and reads back what game code would
 * see. Tests run a frame before they read keys and touches, while axis overrides and stick
 * positions show at once. Input is reached through static calls, so a test, and each case of a
 * table, starts with its own InputHarness. SDL counts from the top left and gives finger positions
 * as fractions; the expected values are pixels of a 1280x720 screen counted from the bottom left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InputHarness.hpp"
#include "platform/input/GamePad.hpp"

TEST(Axes, FollowWasdAndTheArrowKeys) {
    struct Case {
        std::vector<std::string> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{"d"}, 1, 0},
        {{"a"}, -1, 0},
        {{"left"}, -1, 0},
        {{"a", "d"}, 0, 0},        // opposite keys cancel
        {{"w", "right"}, 1, 1},
        {{"s"}, 0, -1},
        {{"down", "up"}, 0, 0},
        {{"d", "right"}, 1, 0},    // two keys for one direction do not go past 1
        {{"W"}, 0, 1},             // letter case does not matter
    };
    for (const Case& c : cases) {
        InputHarness h;
        for (auto& k : c.held) Input::InjectKey(k, true);
        h.Frame();
        const std::string label = "held: " + ::testing::PrintToString(c.held);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << label;
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical) << label;
    }
}

TEST(Axes, ASetValueWinsUntilClearedAndIsClamped) {
    InputHarness h;
    Input::InjectKey("d", true);
    h.Frame();
    Input::SetAxis("Horizontal", -0.25f);
    Input::SetAxis("Vertical", 3.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    h.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f) << "the override lasts over frames";
    // d is still held from the start, so the axis falls back to the key's 1 without a new press.
    Input::ClearAxis("Horizontal");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST(Axes, AnUnknownNameReadsZeroAndIsLoggedOnce) {
    InputHarness h;
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // Two reads, one line. The count starts from zero because the harness clears the log.
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST(Keys, DownAndUpLastOneFrameWhileHeldLastsUntilRelease) {
    InputHarness h;
    // Injected with a capital and read back in lower case: key names ignore letter case.
    Input::InjectKey("Space", true);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    h.Frame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    Input::InjectKey("space", false);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    h.Frame();
    EXPECT_FALSE(Input::GetKeyUp("space"));
}

TEST(Keys, APressAndReleaseInOneFrameShowsTheDownThenTheUp) {
    InputHarness h;
    Input::InjectKey("j", true);
    Input::InjectKey("j", false);
    // Both changes fall before one frame. The release is put off to the next frame, so a tap
    // shorter than a frame is still seen as a press.
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown("j"));
    EXPECT_FALSE(Input::GetKeyUp("j"));
    h.Frame();
    EXPECT_TRUE(Input::GetKeyUp("j"));
}

namespace {
// The which argument names the device: 0 stands for a plain mouse here, while SDL_TOUCH_MOUSEID
// marks a mouse event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// x and y are fractions of the screen counted from the top left, not pixels as in the mouse
// events.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

TEST(SdlEvents, TheMouseActsAsFingerZeroWithTheOriginAtTheBottomLeft) {
    InputHarness h;
    h.Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20));
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL's y of 20 from the top is 720 - 20 = 700 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 700));
    h.Send(MouseMotion(130, 40));
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 700) to (130, 680): a move down the screen gives a negative y.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -20));
    h.Send(MouseButton(SDL_MOUSEBUTTONUP, 130, 40));
    h.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST(SdlEvents, RealFingersGetSmallIdsAndSdlsDuplicatesAreIgnored) {
    InputHarness h;
    const SDL_TouchID screen = 7;
    h.Send(Finger(SDL_FINGERDOWN, screen, 1001, 0.25f, 0.5f));
    h.Send(Finger(SDL_FINGERDOWN, screen, 2002, 0.75f, 0.0f));
    // The same presses again, as SDL also reports them: a mouse from the touch, and the
    // mouse's own pretend touch device.
    h.Send(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID));
    h.Send(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 360));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(960, 720));

    h.Send(Finger(SDL_FINGERUP, screen, 1001, 0.25f, 0.5f));
    h.Frame();
    // The first frame reports the lift as Ended, and this second one drops the touch and frees its
    // id.
    h.Frame();
    // The freed id goes to the next new finger; the held one keeps its own.
    h.Send(Finger(SDL_FINGERDOWN, screen, 3003, 0.5f, 0.5f));
    h.Send(Finger(SDL_FINGERMOTION, screen, 2002, 0.8f, 0.0f));
    h.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index is not the finger id: the held finger moves up to index 0 and keeps id 1, while
    // the new one takes id 0 at index 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST(PointerPositions, ReachTheGameFiniteAndOnTheScreenWhateverTheSource) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector2 to;     // injected pixels; an SDL finger gets them as a fraction of the screen
        Vector2 lands;  // where the finger is afterwards (a non-finite move is dropped)
    };
    // Finite values are clamped one axis at a time: (3e38, 100) lands on (1280, 100). A NaN or
    // infinite coordinate drops the whole move, and the finger stays at (100, 100).
    const Case cases[] = {
        {"far right", {3e38f, 100}, {1280, 100}},
        {"below and left", {-5, -1e9f}, {0, 0}},
        {"above", {640, 1e30f}, {640, 720}},
        {"not a number", {kNan, 100}, {100, 100}},
        {"infinite", {kInf, -kInf}, {100, 100}},
    };
    for (const bool fromSdl : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fromSdl ? " (SDL finger)" : " (injected)"));
            InputHarness h;
            auto send = [&](Uint32 type, TouchPhase phase, Vector2 at) {
                // Undoes the conversion the SDL path makes: y = 100 goes in as 1 - 100/720, about
                // 0.861, and comes out as 100 again. Rounding on that round trip is why positions
                // are compared with a tolerance.
                if (fromSdl) h.Send(Finger(type, 7, 11, at.x / 1280, 1 - at.y / 720));
                else Input::InjectTouch(0, phase, at);
            };
            send(SDL_FINGERDOWN, TouchPhase::Began, {100, 100});
            h.Frame();
            send(SDL_FINGERMOTION, TouchPhase::Moved, c.to);
            h.Frame();
            ASSERT_EQ(Input::touchCount(), 1);
            EXPECT_NEAR(Input::GetTouch(0).position.x, c.lands.x, 0.01f);
            EXPECT_NEAR(Input::GetTouch(0).position.y, c.lands.y, 0.01f);
            EXPECT_TRUE(std::isfinite(Input::GetTouch(0).deltaPosition.x) && std::isfinite(Input::GetTouch(0).deltaPosition.y));
            // A lift to nowhere still lifts the finger, where it was.
            send(SDL_FINGERUP, TouchPhase::Ended, {kNan, kNan});
            h.Frame();
            ASSERT_EQ(Input::touchCount(), 1);
            EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
            EXPECT_NEAR(Input::GetTouch(0).position.x, c.lands.x, 0.01f);
        }
    }
    InputHarness h;
    Input::InjectTouch(0, TouchPhase::Began, {kNan, 10});
    h.Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "a finger put down nowhere is not a touch";
}

TEST(SdlEvents, KeysAndGamePadButtonsArriveByName) {
    InputHarness h;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LSHIFT;
    h.Send(key);
    key.key.keysym.sym = SDLK_a;
    // The same event struct is sent again with another key; with no release in between, both keys
    // are held.
    h.Send(key);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    h.Send(pad);
    h.Frame();
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    EXPECT_TRUE(Input::GetKey("a"));
    EXPECT_TRUE(Input::GetKeyDown("pad a"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST(SdlEvents, TheLeftStickSteersOutsideItsDeadZoneWithUpPositive) {
    InputHarness h;
    auto stick = [&](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        h.Send(e);
    };
    // No frame runs in this test: a stick event changes the axis at once.
    stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL reports a stick pushed up as negative, so full up has to read as +1.
    stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 5000);  // about 0.15: inside the dead zone
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // Beyond the dead zone of 0.2 the rest is stretched over the full range: half way gives (0.5 -
    // 0.2) / 0.8 = 0.375. The sign is kept, so the flip for the vertical axis happens outside
    // StickValue.
    EXPECT_NEAR(GamePad::StickValue(-16384), -(0.5f - 0.2f) / 0.8f, 1e-3f);
}
