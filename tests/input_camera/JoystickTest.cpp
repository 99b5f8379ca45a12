/*
 * Presses, drags and releases the on-screen pad of a test level, then checks the joystick's input,
 * its axis readings and the knob. Each touch is followed by a frame before anything is read.
 * Offsets count from the pad's centre, and a third of the pad's size is full deflection.
 */
#include "player/LevelFixture.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
struct DragCase {
    const char* what;
    Vector2 padSize;
    Vector2 offset;       // finger from the pad's centre, in pixels (one per canvas unit here)
    // Right is +x and up is +z; y stays 0.
    Vector3 input;        // expected inputVector
    // Both axes scale by a third of the pad's width, even on a pad that is not square.
    Vector2 knob;         // expected knob position
};

Vector2 KnobPosition(LevelFixture& level) {
    return level.Find("Canvas/JoystickPad/Knob").GetComponent<RectTransform>()->anchoredPosition;
}
}  // namespace

TEST(Joystick, TurnsTheFingerIntoAnInputOfAtMostOneAndMovesTheKnob) {
    const float rim = 100;  // a third of the square pad's width
    // Each part of a unit vector at 45 degrees, about 0.707: (700, 700) is cut back to length one,
    // which puts the knob near (70.7, 70.7).
    const float diag = 1 / std::sqrt(2.0f);
    // In the wide pad's first case z is 33.3 / (200 / 3) = 0.5, and the knob rises 0.5 * (600 / 3)
    // = 100.
    const DragCase cases[] = {
        {"a sixth of the width right", {300, 300}, {50, 0}, {0.5f, 0, 0}, {50, 0}},
        {"exactly a third up stays at length one", {300, 300}, {0, 100}, {0, 0, 1}, {0, rim}},
        {"far outside, on the diagonal", {300, 300}, {700, 700}, {diag, 0, diag}, {rim * diag, rim * diag}},
        {"far outside to the left", {300, 300}, {-2000, 0}, {-1, 0, 0}, {-rim, 0}},
        // A wide pad divides z by its height but moves the knob by its width.
        {"wide pad, a sixth of the height up", {600, 200}, {0, 200.0f / 6}, {0, 0, 0.5f}, {0, 100}},
        {"wide pad, a sixth of the width right", {600, 200}, {100, 0}, {0.5f, 0, 0}, {100, 0}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelOptions o;
        o.padSize = c.padSize;
        // A new level for each case, so no input or knob position carries over; the pad's size has
        // to be in the options before it is built.
        LevelFixture level(o);
        // Pressing the centre gives zero input, so the result comes from the drag alone.
        level.PressPad({0, 0});
        level.Frames(1);
        level.DragPad(c.offset);
        level.Frames(1);
        const Joystick& j = level.joystick();
        EXPECT_NEAR(j.inputVector.x, c.input.x, 1e-4f);
        EXPECT_EQ(j.inputVector.y, 0);
        EXPECT_NEAR(j.inputVector.z, c.input.z, 1e-4f);
        // The small tolerance allows for rounding on the diagonal.
        EXPECT_LE(glm::length(j.inputVector), 1.0f + 1e-6f);
        EXPECT_NEAR(KnobPosition(level).x, c.knob.x, 1e-3f);
        EXPECT_NEAR(KnobPosition(level).y, c.knob.y, 1e-3f);
    }
}

TEST(Joystick, APressWithoutMovingAlreadySteers) {
    LevelFixture level;
    level.PressPad({50, 0});
    level.Frames(1);
    EXPECT_NEAR(level.joystick().Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(KnobPosition(level).x, 50, 1e-3f);
}

TEST(Joystick, EachAxisFallsBackToItsNamedAxisWhileItsTouchValueIsZero) {
    LevelFixture level;
    Input::SetAxis("Horizontal", 0.7f);
    Input::SetAxis("Vertical", -0.4f);
    level.PressPad({0, 0});  // the pivot: no touch input at all
    level.Frames(1);
    EXPECT_EQ(level.joystick().inputVector, Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(level.joystick().Horizontal(), 0.7f);
    EXPECT_FLOAT_EQ(level.joystick().Vertical(), -0.4f);

    // The finger's x is 0, so the horizontal still reads 0.7, while 50 / 100 = 0.5 replaces the
    // -0.4.
    level.DragPad({0, 50});  // straight up: only the vertical comes from the touch
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.joystick().Horizontal(), 0.7f);
    EXPECT_NEAR(level.joystick().Vertical(), 0.5f, 1e-4f);
}

TEST(Joystick, ReleaseCentresTheKnobAndZeroesTheInput) {
    LevelFixture level;
    level.PressPad({80, -40});
    level.Frames(1);
    level.ReleasePad();
    level.Frames(1);
    EXPECT_EQ(level.joystick().inputVector, Vector3(0, 0, 0));
    EXPECT_EQ(KnobPosition(level), Vector2(0, 0));
}

TEST(Joystick, ADragThatCannotBeConvertedChangesNothing) {
    LevelFixture level;
    level.PressPad({50, 0});
    level.Frames(1);
    // A scale of zero on x and y cannot be inverted, so the finger has no place on the pad; the
    // press's 0.5 must stay rather than turn into -0.9.
    level.Find("Canvas/JoystickPad").GetComponent<RectTransform>()->SetLocalScale({0, 0, 1});
    level.DragPad({-90, 30});
    level.Frames(1);
    EXPECT_NEAR(level.joystick().inputVector.x, 0.5f, 1e-4f);
    EXPECT_NEAR(KnobPosition(level).x, 50, 1e-3f);
}
