// The player's dead zone acts on the on-screen stick and a game pad's stick alike, as the hero
// reads them through the joystick: zero inside it, rescaled outside it so full deflection still
// gives 1 and there is no jump at its edge. Keys stay digital.
#include <SDL.h>

#include "HudFixture.hpp"

namespace {
struct DeadZoneCase {
    const char* what;
    float deflection;  // of one axis, as a fraction of full deflection
    float expected;    // what the hero reads with a dead zone of 0.2
};

constexpr DeadZoneCase kCases[] = {
    {"inside", 0.1f, 0},
    {"on the edge", 0.2f, 0},
    {"just past the edge rises from zero", 0.25f, 0.0625f},
    {"half way out", 0.6f, 0.5f},
    {"the other way", -0.6f, -0.5f},
    {"full deflection", 1.0f, 1.0f},
};

class DeadZone : public HudTest {
public:
    void SetUp() override {
        HudTest::SetUp();
        SettingsFile::Change([](PlayerSettings& s) { s.deadZone = 0.2f; });
    }
    void PadStick(Uint8 axis, float deflection) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = static_cast<Sint16>(deflection * 32767.0f);
        engine->GetSubsystem<InputSystem>()->HandleSdlEvent(e);
        Frames(1);
    }
};
}  // namespace

TEST_F(DeadZone, TheTouchStickReadsZeroInsideAndRescalesOutsideOnEachAxis) {
    const Vector2 centre = Centre("Canvas/JoystickPad");
    for (const DeadZoneCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Down(centre + Vector2(c.deflection * Reach(), 0));
        EXPECT_NEAR(stick().Horizontal(), c.expected, 2e-3f);
        Move(centre + Vector2(0, c.deflection * Reach()));
        EXPECT_NEAR(stick().Vertical(), c.expected, 2e-3f);
        Up(centre);
    }
}

TEST_F(DeadZone, APadStickReadsTheSameAsTheTouchStick) {
    for (const DeadZoneCase& c : kCases) {
        SCOPED_TRACE(c.what);
        PadStick(SDL_CONTROLLER_AXIS_LEFTX, c.deflection);
        PadStick(SDL_CONTROLLER_AXIS_LEFTY, -c.deflection);  // the pad's y points down
        EXPECT_NEAR(stick().Horizontal(), c.expected, 2e-3f);
        EXPECT_NEAR(stick().Vertical(), c.expected, 2e-3f);
    }
}

TEST_F(DeadZone, ANewSettingActsAtOnceAndKeysStayDigital) {
    PadStick(SDL_CONTROLLER_AXIS_LEFTX, 0.3f);
    EXPECT_NEAR(stick().Horizontal(), 0.125f, 2e-3f);
    SettingsFile::Change([](PlayerSettings& s) { s.deadZone = 0.4f; });
    EXPECT_EQ(stick().Horizontal(), 0.0f) << "the stick held still is now inside the wider dead zone";
    PadStick(SDL_CONTROLLER_AXIS_LEFTX, 0);

    Input::InjectKey("d", true);
    Frames(1);
    EXPECT_EQ(stick().Horizontal(), 1.0f);
    Input::InjectKey("d", false);
    Input::InjectKey("left", true);
    Frames(1);
    EXPECT_EQ(stick().Horizontal(), -1.0f);
}
