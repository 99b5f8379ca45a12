// A see-through colour over the whole screen at the back of the interface (the blood flash a blow
// on the hero shows) is laid on by the smoothing pass: it must look as the interface would blend
// it, lie under the rest of the interface and be gone once its image is switched off.
#include <gtest/gtest.h>

#include "GlHarness.hpp"
#include "platform/render/ScreenTint.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
// Checks the flash from both ends: the pixels it leaves on screen, and the rule that picks it out
// of the interface's draw list. The first test draws one scene with smoothing on and off, and
// expects the same picture from both routes. The second draws nothing itself and hands lists of
// its own to ScreenTint::Leading, borrowing the scene's images for their shape and shadow.
testing::Message Rgb(const std::array<int, 3>& p) { return testing::Message() << p[0] << " " << p[1] << " " << p[2]; }

struct TintedScreen {
    GlHarness h;
    GameObject* flash = nullptr;
    Image* flashImage = nullptr;
    Image* button = nullptr;

    TintedScreen() {
        // Without a context the image pointers stay null, so a test must get past SKIP_WITHOUT_GL
        // before it uses them.
        if (!h.canDraw()) return;
        h.AddCamera({0, 0, -5}).backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        GameObject& canvas = h.scene->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Made before the button, the flash lies behind it in the canvas.
        flash = &h.scene->CreateObject("Flash", &canvas.transform());
        RectTransform& whole = flash->AddComponent<RectTransform>();
        // Anchors in opposite corners and no extra size stretch the flash over the whole canvas,
        // whatever the canvas measures.
        whole.anchorMin = {0, 0};
        whole.anchorMax = {1, 1};
        whole.sizeDelta = {0, 0};
        flashImage = &flash->AddComponent<Image>();
        flashImage->color = {138 / 255.0f, 0, 0, 89 / 255.0f};
        GameObject& square = h.scene->CreateObject("Button", &canvas.transform());
        // Large enough to hold the middle pixel the test reads, while the pixel at (5, 5) stays
        // outside it.
        square.AddComponent<RectTransform>().sizeDelta = {300, 300};
        button = &square.AddComponent<Image>();
        button->color = {1, 1, 1, 1};
        h.scene->Begin();
    }
};
}  // namespace

TEST(ScreenTint, TheFlashTintsThePictureUnderTheInterfaceAsTheInterfaceWouldUntilSwitchedOff) {
    TintedScreen t;
    SKIP_WITHOUT_GL(t.h);
    // The background under 35% of dark red, blended as the interface blends.
    const std::array<int, 3> background{51, 102, 153}, tinted{81, 66, 100};
    // The flash's alpha is 89 / 255 = 0.349, which leaves 0.651 of the background: red 51 * 0.651
    // + 138 * 0.349 = 81, green 102 * 0.651 = 66, blue 153 * 0.651 = 100.
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "laid on by the smoothing" : "blended by the interface");
        t.h.renderer->SetEdgeSmoothing(smooth);
        t.flash->SetActive(true);
        t.h.Frames(1);
        const std::array<int, 3> corner = t.h.Pixel(5, 5), middle = t.h.Pixel(160, 120);
        EXPECT_TRUE(Near(corner, tinted, 2)) << Rgb(corner);
        // A tint laid over the button as well would turn its white into about 214, 166, 166.
        EXPECT_TRUE(Near(middle, {255, 255, 255}, 1)) << Rgb(middle);
        t.flash->SetActive(false);
        t.h.Frames(1);
        const std::array<int, 3> after = t.h.Pixel(5, 5);
        // The frame before this one was tinted, so a tint kept from it would show here.
        EXPECT_TRUE(Near(after, background, 1)) << Rgb(after);
    }
}

TEST(ScreenTint, OnlyAPlainSeeThroughRectangleOverTheWholeScreenAtTheBackIsOne) {
    TintedScreen t;
    SKIP_WITHOUT_GL(t.h);
    const Color red{0.54f, 0, 0, 0.35f};
    // `first` puts the rectangle ahead of the button in the list, which means behind it on screen;
    // `tint` is the answer expected.
    struct Case {
        const char* what;
        ImageShape shape;
        Color color;
        Rect rect;
        bool first;
        bool tint;
    };
    const Rect whole{0, 0, 320, 240};
    const Case cases[] = {
        {"a see-through rectangle over it all", ImageShape::Rect, red, whole, true, true},
        {"an opaque one, which hides the picture", ImageShape::Rect, {0.54f, 0, 0, 1}, whole, true, false},
        {"a rounded one, whose corners differ", ImageShape::Rounded, red, whole, true, false},
        {"one short of the top", ImageShape::Rect, red, {0, 0, 320, 239}, true, false},
        {"one over something else of the interface", ImageShape::Rect, red, whole, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.flashImage->shape = c.shape;
        // Shape is set on the image, but rectangle and colour travel in the item. The image keeps
        // its see-through red even in the opaque case, so the item's colour must decide.
        const UiDrawItem item{t.flashImage, c.rect, c.color};
        const UiDrawItem under{t.button, {100, 100, 20, 20}, {1, 1, 1, 1}};
        const std::vector<UiDrawItem> items = c.first ? std::vector{item, under} : std::vector{under, item};
        const ScreenTint tint = ScreenTint::Leading(items, 320, 240);
        EXPECT_EQ(tint.found(), c.tint);
        // When nothing is found the colour has zero alpha, so blending it would change nothing.
        EXPECT_FLOAT_EQ(tint.color.a, c.tint ? red.a : 0.0f);
    }
    // Back to the accepted first case in shape, rectangle and colour, so that only the shadow can
    // be the reason for refusal.
    t.flashImage->shape = ImageShape::Rect;
    t.flashImage->shadowColor = {0, 0, 0, 0.4f};
    const UiDrawItem shadowed{t.flashImage, whole, red};
    EXPECT_FALSE(ScreenTint::Leading(std::vector{shadowed}, 320, 240).found()) << "a shadow darkens its rim";
}
