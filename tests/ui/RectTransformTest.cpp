/*
 * Checks the layout arithmetic from anchors to screen pixels and back again. Rectangles are placed
 * in a parent, carried through the parents' scales and the canvas scale, fitted to several screen
 * shapes and a safe area, and compared with numbers worked out by hand. The last two tests go the
 * other way, from a screen point to a point relative to the pivot. Each test builds its own
 * harness, whose screen size decides the canvas scale, while the safe area is static state on
 * Screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiHarness.hpp"
#include "platform/ui/RectTransformUtility.hpp"

namespace {
// The checks are non-fatal, so one run reports each side that is off, with the label telling which
// case it was. The tolerance absorbs float rounding.
void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << label;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << label;
}
}  // namespace

TEST(RectTransformLayout, AnchorsPivotPositionAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* label;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect local, screen;  // screen: 1920x1080, canvas scale 1
    };
    // Size is the anchor span times the parent's size plus sizeDelta: stretched with a margin,
    // 1920 - 40 = 1880 wide. The local rectangle is measured from the pivot, so its x is -pivot.x
    // times the width. In the last case the pivot lies at 0.25 * 1920 + 10 = 490 on screen and
    // local x is -480, which puts the left edge at 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {-100, -50, 200, 100}, {860, 490, 200, 100}},
        {"bottom-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {40, 30}, {300, 300},
         {0, 0, 300, 300}, {40, 30, 300, 300}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {100, 50},
         {-100, -50, 100, 50}, {1800, 1020, 100, 50}},
        {"stretched over the parent with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
         {-940, -530, 1880, 1060}, {20, 10, 1880, 1060}},
        {"stretched across the bottom, pivot off centre", {0, 0}, {1, 0}, {0.25f, 0}, {10, 5}, {0, 80},
         {-480, 0, 1920, 80}, {10, 5, 1920, 80}},
    };
    for (const Case& c : cases) {
        UiHarness h;
        GameObject& go = h.scene->CreateObject(c.label, &h.canvas->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        // The local rectangle ignores anchoredPosition: the bottom-left case stays at (0, 0) here
        // and moves to (40, 30) on screen.
        ExpectRect(rt.rect(), c.local, c.label);
        ExpectRect(rt.screenRect(), c.screen, c.label);
    }
}

TEST(RectTransformLayout, ParentsPlacementAndScalesCarryDownToTheChild) {
    UiHarness h(1280, 720);  // canvas scale 2/3
    GameObject& panel = h.Control("Panel", {300, 150}, {600, 400});
    panel.transform().SetLocalScale({0.5f, 2, 1});  // scales about its pivot, its lower-left corner
    GameObject& knob = h.Control("Knob", {0, 0}, {100, 100}, &panel);
    auto& rt = *knob.GetComponent<RectTransform>();
    // Replaces the lower-left placement the harness gave the knob, so that the panel's size enters
    // the sum as well as its scale.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {40, 0};
    // Knob centre in panel space (340, 200) -> scaled (170, 400) -> canvas (470, 550).
    const float s = 2.0f / 3.0f;
    // The panel's scale makes the 100x100 knob 50x200 canvas units, hence the half sizes 25 and
    // 100 taken off its centre. The canvas scale comes last, on position and size alike.
    ExpectRect(rt.screenRect(), {(470 - 25) * s, (550 - 100) * s, 50 * s, 200 * s}, "knob");
    EXPECT_FLOAT_EQ(h.canvas->GetComponent<Canvas>()->scaleFactor(), s);
}

TEST(CanvasScaling, KeepsCornerControlsOnScreenFromFourThreeToTwentyOneNine) {
    struct Case {
        int width, height;
        float scale, canvasWidth, canvasHeight;
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the canvas size is the
    // screen divided by it. For 1024x768 that is 0.533 against 0.711, so the canvas is 1920 wide
    // and 768 / 0.533 = 1440 high.
    const Case cases[] = {
        {1920, 1080, 1.0f, 1920, 1080},
        {1280, 720, 2.0f / 3.0f, 1920, 1080},
        {1024, 768, 1024.0f / 1920.0f, 1920, 1440},   // 4:3: the width decides
        {2520, 1080, 1.0f, 2520, 1080},               // 21:9: the height decides
    };
    for (const Case& c : cases) {
        UiHarness h(c.width, c.height);
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        const Canvas& canvas = *h.canvas->GetComponent<Canvas>();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << label;
        EXPECT_NEAR(canvas.rect().width, c.canvasWidth, 0.01f) << label;
        EXPECT_NEAR(canvas.rect().height, c.canvasHeight, 0.01f) << label;
        // A pause button anchored top-right and a joystick anchored bottom-left.
        GameObject& pause = h.scene->CreateObject("Pause", &h.canvas->transform());
        auto& p = pause.AddComponent<RectTransform>();
        // With the pivot on the anchored corner, the control grows inward from there, so its size
        // cannot push it over that edge.
        p.anchorMin = p.anchorMax = p.pivot = {1, 1};
        p.anchoredPosition = {-40, -40};
        p.sizeDelta = {160, 160};
        GameObject& pad = h.scene->CreateObject("Pad", &h.canvas->transform());
        auto& j = pad.AddComponent<RectTransform>();
        j.anchorMin = j.anchorMax = j.pivot = {0, 0};
        j.anchoredPosition = {80, 80};
        j.sizeDelta = {400, 400};
        for (const RectTransform* rt : {&p, &j}) {
            const Rect r = rt->screenRect();
            EXPECT_GE(r.xMin(), -1e-3f) << label;
            EXPECT_GE(r.yMin(), -1e-3f) << label;
            EXPECT_LE(r.xMax(), c.width + 1e-3f) << label;
            EXPECT_LE(r.yMax(), c.height + 1e-3f) << label;
        }
        // Margins are in canvas units and shrink with the scale: at 1024 wide, 40 units are about
        // 21.3 pixels.
        EXPECT_NEAR(p.screenRect().xMax(), c.width - 40 * c.scale, 1e-2f) << label;
    }
}

TEST(CanvasScaling, StaysInsideTheSafeArea) {
    UiHarness h(2400, 1080);
    Screen::SetSafeArea({120, 0, 2160, 1080});  // notches on both short sides
    GameObject& go = h.scene->CreateObject("Left", &h.canvas->transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {100, 100};
    // The scale follows the safe area: min(2160 / 1920, 1080 / 1080) = 1, so 100 units remain 100
    // pixels and just the origin moves in by 120.
    ExpectRect(rt.screenRect(), {120, 0, 100, 100}, "safe lower-left");
    Screen::SetSafeArea({-50, -50, 5000, 5000});
    ExpectRect(Screen::safeArea(), {0, 0, 2400, 1080}, "a safe area never reaches past the screen");
    // The safe area is set on Screen, not on the harness, so the test puts it back itself. The
    // checks above are non-fatal, so this line is reached even when one of them fails.
    Screen::ResetSafeArea();
}

TEST(ScreenPointToLocal, GivesThePointRelativeToThePivotInsideOutsideAndOnTheEdge) {
    for (int screen : {0, 1}) {
        // On 16:9 and 4:3 screens the same control answers in the same canvas units.
        UiHarness h(screen == 0 ? 1920 : 1440, 1080);
        GameObject& go = h.scene->CreateObject("Pad", &h.canvas->transform());
        auto& rt = go.AddComponent<RectTransform>();  // centred on the canvas, 300x300
        rt.sizeDelta = {300, 300};
        const float s = h.canvas->GetComponent<Canvas>()->scaleFactor();
        const Vector2 centre = rt.screenRect().center();
        struct Case {
            Vector2 offsetUnits;
            bool inside;
        };
        // The rectangle is half open: its lower-left corner at -150 counts as inside, its right
        // edge at 150 does not.
        const Case cases[] = {{{0, 0}, true},       {{50, -100}, true},  {{-150, -150}, true},
                              {{150, 0}, false},    {{600, 900}, false}, {{-151, 0}, false}};
        for (const Case& c : cases) {
            const Vector2 point = centre + c.offsetUnits * s;
            // No case expects (-1, -1), so an output left unwritten would show.
            Vector2 local{-1, -1};
            // The conversion succeeds for points outside too; whether a point is inside is a
            // separate question, asked below.
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, point, nullptr, local));
            EXPECT_NEAR(local.x, c.offsetUnits.x, 1e-2f);
            EXPECT_NEAR(local.y, c.offsetUnits.y, 1e-2f);
            EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, point), c.inside)
                << "offset " << c.offsetUnits.x << "," << c.offsetUnits.y << " on screen " << screen;
        }
    }
}

TEST(ScreenPointToLocal, FailsCleanlyWhenTheRectangleIsScaledToNothingOrThePointIsNotANumber) {
    UiHarness h;
    GameObject& panel = h.Control("Panel", {0, 0}, {400, 400});
    GameObject& pad = h.Control("Pad", {10, 10}, {100, 100}, &panel);
    const auto& rt = *pad.GetComponent<RectTransform>();
    Vector2 local{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {NAN, 10}, nullptr, local));
    // With an x scale of 0 the pad's whole width falls on one screen column, so no single local x
    // answers to a screen point. The point (20, 20) lay inside the pad before this.
    panel.transform().SetLocalScale({0, 1, 1});  // a parent flattened by an animation
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {20, 20}, nullptr, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {10, 20}));
    EXPECT_EQ(local, Vector2(7, 7)) << "a failed conversion leaves the output alone";
}
