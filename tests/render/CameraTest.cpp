// Where the world lands on the screen: +Z is ahead, +X right, +Y up, pixels from the bottom left.
#include <gtest/gtest.h>

#include "core/Harness.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"

namespace {
struct CameraFixture : ::testing::Test {
    CoreHarness h;
    Camera* camera = nullptr;
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject& go = h.scene->CreateObject("Cam");
        camera = &go.AddComponent<Camera>();
        h.scene->Begin();
    }
};
}  // namespace

TEST_F(CameraFixture, PointsAheadRightAndAboveLandWhereAPlayerSeesThem) {
    struct Case {
        const char* what;
        Vector3 cameraPos;
        Vector3 cameraEuler;
        Vector3 world;
        int dx, dy;  // sign of the offset from the screen centre
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 0, 0},
        {"to the right", {0, 0, 0}, {0, 0, 0}, {2, 0, 10}, 1, 0},
        {"above", {0, 0, 0}, {0, 0, 0}, {0, 2, 10}, 0, 1},
        // Turned to face +X, a point further along +X is straight ahead and +Z is on the left.
        {"yawed 90: ahead", {1, 0, 0}, {0, 90, 0}, {9, 0, 0}, 0, 0},
        {"yawed 90: +Z is left", {0, 0, 0}, {0, 90, 0}, {10, 0, 2}, -1, 0},
        // Pitched down 30 degrees, a point on the floor under the view is straight ahead.
        {"pitched down", {0, 5, 0}, {30, 0, 0}, {0, 5 - 5 * std::tan(glm::radians(30.0f)), 5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera->transform().SetPosition(c.cameraPos);
        camera->transform().SetEulerAngles(c.cameraEuler);
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        auto sign = [](float v) { return std::abs(v) < 0.5f ? 0 : (v > 0 ? 1 : -1); };
        EXPECT_EQ(sign(s.x - 640), c.dx) << s.x;
        EXPECT_EQ(sign(s.y - 360), c.dy) << s.y;
        EXPECT_GT(s.z, 0);
    }
}

TEST_F(CameraFixture, FieldOfViewIsVerticalAndBehindIsNegative) {
    camera->fieldOfView = 90;
    // At 90 degrees a point as high as it is far sits on the top edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 10}).y, 720, 0.5f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, -4}).z, -4, 1e-4f);
}

TEST_F(CameraFixture, RaysThroughPixelsComeBackToThosePixels) {
    camera->transform().SetPosition({3, 2, -5});
    camera->transform().SetEulerAngles({20, 40, 0});
    const Ray centre = camera->ScreenPointToRay({640, 360});
    EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-4f);
    for (Vector2 px : {Vector2{10, 10}, Vector2{1200, 650}, Vector2{640, 100}}) {
        const Ray r = camera->ScreenPointToRay(px);
        const Vector3 s = camera->WorldToScreenPoint(r.GetPoint(7));
        EXPECT_NEAR(s.x, px.x, 0.05f);
        EXPECT_NEAR(s.y, px.y, 0.05f);
    }
}

TEST_F(CameraFixture, ACornerViewMapsIntoItsOwnRectangle) {
    camera->rect = {0.75f, 0.7f, 0.25f, 0.3f};
    const Rect r = camera->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 960);
    EXPECT_FLOAT_EQ(r.y, 504);
    const Vector3 ahead = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, r.center().x, 0.01f);
    EXPECT_NEAR(ahead.y, r.center().y, 0.01f);
}

TEST(CameraMain, IsTheEnabledCameraOnTheMainCameraObjectAndCamerasSortByDepth) {
    CoreHarness h;
    GameObject& other = h.scene->CreateObject("Other");
    Camera& otherCam = other.AddComponent<Camera>();
    otherCam.depth = -1;
    GameObject& mainGo = h.scene->CreateObject("Main");
    mainGo.tag = "MainCamera";
    Camera& mainCam = mainGo.AddComponent<Camera>();
    mainCam.depth = 2;
    GameObject& mini = h.scene->CreateObject("Mini");
    mini.AddComponent<Camera>().depth = 1;
    h.scene->Begin();

    EXPECT_EQ(Camera::main(), &mainCam);
    std::vector<Camera*> order = Camera::allCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.front(), &otherCam);
    EXPECT_EQ(order.back(), &mainCam);

    mainCam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    mainCam.SetEnabled(true);
    mainGo.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
