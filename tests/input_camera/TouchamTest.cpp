#include "player/LevelFixture.hpp"

namespace {
// The orbit camera around the hero, with the screen at the given size.
struct Orbit {
    explicit Orbit(int width = 1800, int height = 1000) : level(Options()) {
        Screen::SetSize(width, height);
        cam = level.Find("MainCamera").GetComponent<Toucham>();
    }
    static LevelOptions Options() {
        LevelOptions o;
        o.orbitCamera = true;
        return o;
    }
    // A finger down at `from` and moved to each point in turn, one frame each, then lifted.
    void Swipe(int finger, Vector2 from, std::initializer_list<Vector2> path) {
        Input::InjectTouch(finger, TouchPhase::Began, from);
        level.Frames(1);
        Vector2 last = from;
        for (Vector2 p : path) {
            Input::InjectTouch(finger, TouchPhase::Moved, p);
            level.Frames(1);
            last = p;
        }
        Input::InjectTouch(finger, TouchPhase::Ended, last);
        level.Frames(1);
    }
    LevelFixture level;
    Toucham* cam = nullptr;
};

struct SwipeCase {
    const char* what;
    int width, height;
    Vector2 from, to;
    float yawChange;  // xAngle after minus before
    float heightAngle;
};
}  // namespace

TEST(Toucham, StartsAtMinusFifteenAndPlacesTheCameraBehindAndAboveTheHero) {
    Orbit o;
    EXPECT_FLOAT_EQ(o.cam->xAngle, -15);
    EXPECT_FLOAT_EQ(o.cam->yAngle, -15);
    const Vector3 hero = o.level.heroPosition();
    const Transform& t = o.cam->transform();
    // Behind the hero along the orbit yaw, at the orbit's distance, 4 above him.
    const Quaternion orbit = Euler(15, -15, 0);
    const Vector3 expected = hero + orbit * Vector3(0, 0, -o.cam->distance);
    EXPECT_NEAR(t.position().x, expected.x, 1e-3f);
    EXPECT_NEAR(t.position().z, expected.z, 1e-3f);
    EXPECT_NEAR(t.position().y, hero.y + 4, 1e-3f);
    EXPECT_NEAR(DeltaAngle(t.eulerAngles().y, -15), 0, 0.01f);
}

TEST(Toucham, SwipesOnTheRightTurnTheOrbitWithTheTwoDegreeBias) {
    const SwipeCase cases[] = {
        {"100 px right on 1800", 1800, 1000, {1000, 500}, {1100, 500}, 12, -13},
        {"a whole height up", 1800, 1000, {1500, 0}, {1500, 1000}, 2, 0},
        {"a whole height down", 1800, 1000, {1500, 1000}, {1500, 0}, 2, -15},
        {"at exactly width / 2.3: ignored", 2300, 1000, {1000, 500}, {1000, 600}, 0, -15},
        {"one pixel right of it: counts", 2300, 1000, {1001, 500}, {1024, 500}, 23 * 180.0f / 2300 + 2, -13},
        {"a move left of the line: ignored", 1800, 1000, {1500, 500}, {500, 500}, 0, -15},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Orbit o(c.width, c.height);
        const float before = o.cam->xAngle;
        o.Swipe(0, c.from, {c.to});
        EXPECT_NEAR(o.cam->xAngle - before, c.yawChange, 1e-3f);
        EXPECT_NEAR(o.cam->yAngle, c.heightAngle, 1e-3f);
    }
}

TEST(Toucham, EverySwipeThatMovesAddsItsBiasOnceToTheNext) {
    Orbit o;
    // Within one swipe the bias is not compounded: out and back to where it began...
    o.Swipe(0, {1200, 500}, {{1230, 510}, {1260, 520}, {1200, 500}});
    EXPECT_NEAR(o.cam->xAngle, -13, 1e-3f);
    // ...but the next swipe starts from the biased angles.
    o.Swipe(0, {1200, 500}, {{1230, 500}, {1200, 500}});
    EXPECT_NEAR(o.cam->xAngle, -11, 1e-3f);
    EXPECT_NEAR(o.cam->yAngle, -11, 1e-3f);
}

TEST(Toucham, AFingerThatBeganLeftIsMeasuredFromTheLastSwipeThatBeganRight) {
    Orbit o;
    o.Swipe(0, {1500, 500}, {{1600, 500}});  // -15 + 10 + 2
    EXPECT_NEAR(o.cam->xAngle, -3, 1e-3f);
    o.Swipe(1, {300, 500}, {{1700, 500}});   // from 1500 and -15 again: + 20 + 2
    EXPECT_NEAR(o.cam->xAngle, 7, 1e-3f);
}

TEST(Toucham, TheHeroRunsInTheCamerasFrameAfterASwipe) {
    Orbit o;
    o.Swipe(0, {800, 500}, {{800 + 900, 500}});  // half the width: 90 degrees + 2
    ASSERT_NEAR(o.cam->xAngle, 77, 1e-3f);
    Input::SetAxis("Vertical", 1);
    o.level.Frames(5);
    const Vector3 from = o.level.heroPosition();
    o.level.Frames(25);
    Vector3 moved = o.level.heroPosition() - from;
    moved.y = 0;
    const Vector3 camForward = o.cam->transform().forward();
    const Vector3 flatForward = Normalized({camForward.x, 0, camForward.z});
    EXPECT_GT(glm::dot(Normalized(moved), flatForward), 0.999f);
    EXPECT_GT(glm::length(moved), 2.0f);
}

TEST(Toucham, ZoomsInAtTwoPerSecondDownToFive) {
    Orbit o;
    const float start = o.cam->distance;
    o.level.Frames(50);
    EXPECT_NEAR(o.cam->distance, start - 2, 0.05f);
    o.level.Frames(200);
    EXPECT_NEAR(o.cam->distance, 5, 0.041f);
    EXPECT_LE(o.cam->distance, 5);

    o.cam->distance = 5.01f;  // above the rest: one more step, ending a little below it
    o.level.Frames(2);
    EXPECT_NEAR(o.cam->distance, 4.97f, 1e-4f);
}

TEST(Toucham, TheSlowTurnPullsBackTiltsDownAndSwingsTheWayItPicked) {
    Orbit o;
    const float x0 = o.cam->xAngle, d0 = o.cam->distance;
    const float speed = o.cam->xspeed;
    o.cam->SlowMotion = true;
    o.level.Frames(25);  // half a second of steps
    ASSERT_TRUE(o.cam->StartSlow);
    const float turned = o.cam->LeftOrRight == 1 ? -speed : speed;
    EXPECT_NEAR(o.cam->xAngle, x0 - 0.5f * turned, 1e-2f);
    EXPECT_NEAR(o.cam->distance, d0 + 0.5f * 4.2f, 1e-3f);
    EXPECT_NEAR(o.cam->yAngle, -17, 1e-4f);  // 5 degrees down from -15, held at -17

    // No touch is read during the turn.
    o.Swipe(0, {1500, 500}, {{1700, 900}});
    EXPECT_NEAR(o.cam->yAngle, -17, 1e-4f);

    // Back in orbit: the next swipe move clamps the height angle into -15..0 again.
    o.cam->SlowMotion = false;
    o.level.Frames(1);
    EXPECT_FALSE(o.cam->StartSlow);
    o.Swipe(0, {1500, 500}, {{1500, 400}});
    EXPECT_NEAR(o.cam->yAngle, -15, 1e-4f);
}

TEST(Toucham, EachSlowTurnPicksItsDirectionAfreshAndAOnePickFlipsTheSpeed) {
    Orbit o;
    int ones = 0, twos = 0;
    for (int turn = 0; turn < 40; ++turn) {
        const float speedBefore = o.cam->xspeed;
        o.cam->SlowMotion = true;
        o.level.Frames(2);
        o.cam->SlowMotion = false;
        o.level.Frames(1);
        const bool pickedOne = o.cam->LeftOrRight == 1;
        (pickedOne ? ones : twos)++;
        EXPECT_EQ(o.cam->xspeed, pickedOne ? -speedBefore : speedBefore);
    }
    EXPECT_GT(ones, 5);
    EXPECT_GT(twos, 5);
}

TEST(Toucham, ASwipeWhoseStartAndMovesFellInFramesWithoutAPhysicsStepStillTurnsTheView) {
    Orbit o;
    // At 60 frames a second every sixth frame has no 0.02 s physics step; begin on such frames.
    auto frame60 = [&] { o.level.engine.RunFrame(1.0f / 60.0f); };
    for (int i = 0; i < 6; ++i) frame60();  // in phase: the next frame has no step
    const float before = o.cam->xAngle;
    Input::InjectTouch(0, TouchPhase::Began, {1000, 500});
    for (int i = 0; i < 6; ++i) frame60();
    Input::InjectTouch(0, TouchPhase::Moved, {1100, 500});
    frame60();
    Input::InjectTouch(0, TouchPhase::Ended, {1100, 500});
    for (int i = 0; i < 6; ++i) frame60();
    EXPECT_NEAR(o.cam->xAngle - before, 12, 1e-3f);
}
