// The follow camera and the girl pointer ride with the hero after everything else of the frame.
#include "input_camera/CameraControll.hpp"
#include "input_camera/GirlDirection.hpp"
#include "player/LevelFixture.hpp"

namespace {
// The hero's test level with a follow camera (turned a little, so its own vertical axis is not
// the world's) and a girl pointer beside the hero.
LevelOptions Riders(float speed, Vector3 girlAt = {0, 0, 20}) {
    LevelOptions o;
    o.girlAt = girlAt;
    o.extraObjects = nlohmann::json::array(
        {{{"name", "FollowCamera"}, {"position", {3, 8, -6}}, {"rotation", {25, 10, 5}},
          {"components", {{{"type", "Camera"}, {"depth", 1}}, {{"type", "CameraControll"}, {"Player", "Player"}, {"speed", speed}}}}},
         {{"name", "Pointer"}, {"position", {0.5, 2.5, 0}},
          {"components", {{{"type", "GirlDirection"}, {"Player", "Player"}, {"Girl", "Girl"}}}}}});
    return o;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The hero somewhere else, as if he had run there.
void Teleport(LevelFixture& level, const Vector3& to) {
    level.hero->transform().SetPosition(to);
    level.hero->Rbody->SetVelocity({0, 0, 0});
}

struct WinReset {
    ~WinReset() { Hero::winning = false; }
};
}  // namespace

TEST(CameraControll, KeepsTheOffsetTakenWhenFirstEnabledWhereverTheHeroGoesWithoutTurning) {
    LevelFixture level(Riders(90));
    Transform& cam = level.Find("FollowCamera").transform();
    const auto* follow = level.Find("FollowCamera").GetComponent<CameraControll>();
    // Taken from the positions in the level file, before anything moved.
    ExpectNear(follow->Offset, Vector3(3, 8, -6));
    const Vector3 forward = cam.forward();

    for (Vector3 to : {Vector3{5, 0, 3}, Vector3{-7, 0, 9}}) {
        Teleport(level, to);
        level.Frames(3);
        ExpectNear(cam.position(), level.heroPosition() + follow->Offset);
    }
    ExpectNear(cam.forward(), forward, 1e-5f);
}

TEST(CameraControll, AfterTheWinTurnsOnTheSpotAboutItsOwnVerticalAxisAtItsSpeed) {
    const struct {
        float speed;
        float degreesInHalfASecond;
    } cases[] = {{90, 45}, {-40, -20}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        WinReset reset;
        LevelFixture level(Riders(c.speed, {6, 0, 0}));
        Transform& cam = level.Find("FollowCamera").transform();
        const Vector3 offset = level.Find("FollowCamera").GetComponent<CameraControll>()->Offset;
        const Quaternion before = cam.rotation();
        const Vector3 upBefore = cam.up();

        Hero::winning = true;  // the hero now walks to the girl, and the camera turns as he goes
        level.Frames(25);      // half a second of frames of 0.02 s
        const Quaternion expected = before * Euler(0, c.degreesInHalfASecond, 0);
        ExpectNear(cam.forward(), expected * Vec3::forward, 1e-4f);
        // Its own vertical axis stays where it was, so the turn is about it.
        ExpectNear(cam.up(), upBefore, 1e-4f);
        EXPECT_GT(level.heroPosition().x, 1.0f);
        ExpectNear(cam.position(), level.heroPosition() + offset);
    }
}

TEST(GirlDirection, KeepsItsOffsetFromTheHeroAndTurnsLevelToTheGirlWhateverHerHeight) {
    for (float girlHeight : {-30.0f, 0.0f, 2.5f, 60.0f}) {
        SCOPED_TRACE(girlHeight);
        LevelFixture level(Riders(0, {10, girlHeight, 10}));
        Transform& pointer = level.Find("Pointer").transform();
        const Vector3 offset = level.Find("Pointer").GetComponent<GirlDirection>()->Offset;
        ExpectNear(offset, Vector3(0.5f, 2.5f, 0));
        Teleport(level, {-4, 0, 6});
        level.Frames(3);
        ExpectNear(pointer.position(), level.heroPosition() + offset);

        const Vector3 toGirl = Vector3(10, pointer.position().y, 10) - pointer.position();
        ExpectNear(pointer.forward(), Normalized(toGirl), 1e-4f);
        EXPECT_NEAR(pointer.forward().y, 0, 1e-5f);  // no tilt up or down...
        ExpectNear(pointer.up(), Vector3(0, 1, 0), 1e-4f);  // ...and no roll
    }
}

TEST(GirlDirection, AimsFromWhereItStoodBeforeItFollowsTheHero) {
    LevelFixture level(Riders(0, {0, 0, 20}));
    Transform& pointer = level.Find("Pointer").transform();
    const Vector3 stoodAt = pointer.position();
    // The hero jumps far to the girl's left in one frame: this frame's aim is still the old one.
    Teleport(level, {-20, 0, 20});
    level.Frames(1);
    ExpectNear(pointer.forward(), Normalized(Vector3(0, stoodAt.y, 20) - stoodAt), 1e-4f);
    // The next frame aims from the new place, straight along +X to her.
    level.Frames(1);
    ExpectNear(pointer.forward(), Vector3(1, 0, 0), 1e-3f);
}
