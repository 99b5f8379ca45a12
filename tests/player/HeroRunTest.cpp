#include <cmath>

#include "LevelFixture.hpp"

namespace {
Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }

// The world direction a yaw faces.
Vector3 Facing(float yawDegrees) {
    const float r = glm::radians(yawDegrees);
    return {std::sin(r), 0, std::cos(r)};
}

struct RunCase {
    float cameraYaw;
    Vector2 stick;
    float expectedSpeed;
};
}  // namespace

TEST(HeroRun, AFullStickUnderALevelCameraRunsTwelveUnitsPerSecondCameraRelative) {
    const RunCase cases[] = {
        {0, {0, 1}, 12},  {0, {1, 0}, 12}, {90, {0, 1}, 12}, {-135, {0, 1}, 12},
        {30, {-0.6f, 0.8f}, 12}, {0, {0, 0.5f}, 6},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera yaw " << c.cameraYaw << ", stick " << c.stick.x << "," << c.stick.y);
        LevelOptions o;
        o.cameraYaw = c.cameraYaw;
        LevelFixture level(o);
        Input::SetAxis("Horizontal", c.stick.x);
        Input::SetAxis("Vertical", c.stick.y);
        level.Frames(5);  // up to speed
        const Vector3 from = level.heroPosition();
        level.Frames(50);
        const Vector3 moved = Horizontal(level.heroPosition() - from);
        EXPECT_NEAR(glm::length(moved), c.expectedSpeed, 0.15f);  // one second of running
        const float stickYaw = glm::degrees(std::atan2(c.stick.x, c.stick.y));
        EXPECT_GT(glm::dot(Normalized(moved), Facing(c.cameraYaw + stickYaw)), 0.999f);
        EXPECT_NEAR(level.heroPosition().y, 0, 0.05f);  // the run keeps him on the ground
    }
}

TEST(HeroRun, TurnsTowardTheRunByTurnspeedTimesTheStep) {
    LevelFixture level;
    Input::SetAxis("Horizontal", 1);  // stick right: face +x, 90 degrees from his start
    level.Frames(1);
    // One step turns a fifth of the way (10 x 0.02).
    EXPECT_NEAR(level.heroYaw(), 18, 0.5f);
    level.Frames(40);
    EXPECT_NEAR(level.heroYaw(), 90, 0.5f);
}

TEST(HeroRun, KeepsHisVelocityWithoutInputAndStopsAtOnceWhenTheStickIsReleased) {
    LevelFixture level;
    // Letting go of a key feeds no more run, but nothing stops the body either.
    Input::SetAxis("Horizontal", 1);
    level.Frames(10);
    Input::ClearAxis("Horizontal");
    level.Frames(2);
    EXPECT_GT(level.heroVelocity().x, 11.0f);

    // The joystick's release halts him on the spot.
    level.PressPad({100, 0});  // a full deflection to the right
    level.Frames(5);
    EXPECT_NEAR(level.heroVelocity().x, 12, 0.3f);
    level.ReleasePad();
    level.Frames(1);
    EXPECT_NEAR(glm::length(Horizontal(level.heroVelocity())), 0, 1e-3f);
    const Vector3 stopped = level.heroPosition();
    level.Frames(10);
    EXPECT_NEAR(glm::length(Horizontal(level.heroPosition() - stopped)), 0, 0.01f);
}

TEST(HeroRun, ReleaseStopsHimInTheAirToo) {
    LevelFixture level;
    level.PressPad({100, 0});
    level.Frames(5);
    level.hero->Jump();
    level.Frames(6);
    ASSERT_TRUE(level.hero->Jumpstatus);
    ASSERT_GT(level.heroPosition().y, 0.3f);
    level.ReleasePad();
    level.Frames(1);
    EXPECT_NEAR(glm::length(Horizontal(level.heroVelocity())), 0, 1e-3f);
    EXPECT_GT(level.heroPosition().y, 0.3f);  // still up there
}

TEST(HeroRun, DoesNotWalkOutsideEveryWalkZone) {
    LevelOptions o;
    o.walkZone = false;
    LevelFixture level(o);
    ASSERT_TRUE(Layertriscript::isEmpty());
    Input::SetAxis("Vertical", 1);
    level.Frames(50);
    EXPECT_LT(glm::length(Horizontal(level.heroPosition())), 0.05f);
    EXPECT_TRUE(level.hero->anim->GetBool("Isground"));
}

TEST(HeroRun, OnABlockAloneHeIsPushedAlongXInsteadOfWalking) {
    LevelOptions o;
    o.heroAt = {20, 1.5f, 0};  // on top of the block, ground out of reach
    LevelFixture level(o);
    Input::SetAxis("Vertical", 1);  // the stick says forward (+z)...
    level.Frames(5);
    // ...but each step pushes him toward +x and presses him down.
    EXPECT_GT(level.heroVelocity().x, 3.0f);
    EXPECT_NEAR(level.heroVelocity().z, 0, 0.05f);
}

TEST(HeroRun, ASingleSlashLetsHimRunWhileCombosSpinsAndTheBlockOnlyTurnHim) {
    const std::pair<const char*, bool> cases[] = {
        {"attack1", true},        {"attack2", true},  {"attack1Combo", false}, {"attack2Combo", false},
        {"attack2center", false}, {"360low", false},  {"360high", false},      {"Block", false},
    };
    for (auto [state, runs] : cases) {
        SCOPED_TRACE(state);
        LevelFixture level;
        level.hero->anim->SetBool("attackblock", std::string(state) == "Block");
        level.hero->anim->Play(state);
        Input::SetAxis("Horizontal", 1);
        const Vector3 from = level.heroPosition();
        level.Frames(3);
        ASSERT_TRUE(level.hero->anim->IsInState(state));
        const float moved = glm::length(Horizontal(level.heroPosition() - from));
        if (runs) EXPECT_GT(moved, 0.5f);
        else EXPECT_LT(moved, 0.01f);
        EXPECT_GT(level.heroYaw(), 30);  // turned toward the stick either way
    }
}

TEST(HeroRun, WithTheCameraGoneTheStickSteersInTheWorldFrameAndNotAgainstIt) {
    LevelOptions o;
    o.cameraYaw = 90;
    LevelFixture level(o);
    Destroy(level.Find("MainCamera"));
    level.Frames(1);
    ASSERT_FALSE(level.hero->cam);
    Input::SetAxis("Vertical", 1);
    level.Frames(30);
    EXPECT_GT(level.heroPosition().z, 4.0f);  // stick up: world forward, as he faces
    EXPECT_NEAR(level.heroPosition().x, 0, 0.05f);
    EXPECT_NEAR(level.heroYaw(), 0, 0.5f);
}
