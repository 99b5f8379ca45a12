// A frame written to PNG holds the lit world and the interface where the player would see them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "GlHarness.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
// A PNG read back as rows from the top.
struct Png {
    int w = 0, h = 0;
    // Three bytes a pixel with the top row first, so At has to flip y: in a picture 360 high, y =
    // 0 reads row 359.
    std::vector<unsigned char> rgb;
    explicit Png(const std::string& path) {
        int n = 0;
        // The final 3 asks for RGB whatever the file holds. A failed load gives null and leaves
        // rgb empty, so the size must be checked before At is used.
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (data) rgb.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        stbi_image_free(data);
    }
    // Pixel at x, y counted from the bottom, like the screen.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3]; }
};

// The label's colour is about 255, 217, 26 in bytes, and the limits leave room for softened letter
// edges. The sky, about 43, 52, 64, and the dark card fall far short of the red limit.
bool IsYellow(const unsigned char* p) { return p[0] > 200 && p[1] > 170 && p[2] < 90; }

// Only joins the path; neither the folder nor the file is made here.
std::string ScratchFile(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / "quillmarsh_render_test";
    return (dir / name).string();
}

// Without a drawing context the constructor returns early and label stays null, so each test runs
// SKIP_WITHOUT_GL before it touches the scene.
struct ScreenshotScene {
    GlHarness h{640, 360};
    Text* label = nullptr;
    ScreenshotScene() {
        if (!h.canDraw()) return;
        // From 6 units back, a downward pitch of 15 degrees drops the middle ray by about 1.6, so
        // it passes roughly 0.4 above the crate's centre. The sky has more blue than red, which
        // the pixel check relies on.
        h.AddCamera({0, 2, -6}, {15, 0, 0}).backgroundColor = {0.169f, 0.204f, 0.251f, 1};
        GameObject& sun = h.scene->CreateObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        GameObject& box = h.scene->CreateObject("Crate");
        box.AddComponent<MeshRenderer>().color = {0.42f, 0.29f, 0.17f, 1};

        GameObject& canvas = h.scene->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = h.scene->CreateObject("Panel", &canvas.transform());
        auto& prt = panel.AddComponent<RectTransform>();
        prt.anchoredPosition = {0, -380};
        prt.sizeDelta = {1000, 240};
        Image& card = panel.AddComponent<Image>();
        card.shape = ImageShape::Rounded;
        card.color = {0.106f, 0.122f, 0.153f, 0.9f};
        GameObject& text = h.scene->CreateObject("Title", &panel.transform());
        auto& trt = text.AddComponent<RectTransform>();
        trt.sizeDelta = {900, 200};
        label = &text.AddComponent<Text>();
        label->text = "QUILL";
        label->fontSize = 120;
        label->color = {1, 0.85f, 0.1f, 1};
        label->outline = true;
        h.scene->Begin();
    }
};
}  // namespace

TEST(Screenshot, TheWrittenFrameShowsTheWorldAndTheTextInsideItsRectangle) {
    ScreenshotScene s;
    SKIP_WITHOUT_GL(s.h);
    s.h.Frames(1);
    const std::string path = ScratchFile("frame.png");
    // A picture left by an earlier run would otherwise satisfy the checks even if nothing were
    // written now.
    std::filesystem::remove(path);
    ASSERT_TRUE(s.h.renderer->SaveScreenshot(path));
    const Png png(path);
    ASSERT_EQ(png.w, 640);
    ASSERT_EQ(png.h, 360);

    // The crate in the middle is lit: neither the sky colour nor black.
    const unsigned char* centre = png.At(320, 190);
    // The crate's own colour has far more red than blue (0.42 against 0.17), while the sky gives a
    // negative difference and black gives zero. A margin of 15 therefore rules out both.
    EXPECT_GT(centre[0], centre[2] + 15) << int(centre[0]) << "," << int(centre[1]) << "," << int(centre[2]);

    // The rectangle and At both count y from the bottom, so pixel positions can be compared with
    // it directly.
    const Rect r = s.label->screenRect();
    int inside = 0, outside = 0;
    for (int y = 0; y < png.h; ++y)
        for (int x = 0; x < png.w; ++x) {
            // Adding 0.5 tests the middle of the pixel, not its corner.
            if (!IsYellow(png.At(x, y))) continue;
            (r.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
        }
    // Five capital letters 40 px tall cover hundreds of pixels, all within the label.
    EXPECT_GT(inside, 400);
    // This holds only while nothing else in the scene is yellow by the measure of IsYellow.
    EXPECT_EQ(outside, 0);
}

TEST(Screenshot, FailsCleanlyBeforeAnythingIsDrawnOrWhenTheFileCannotBeWritten) {
    ScreenshotScene s;
    SKIP_WITHOUT_GL(s.h);
    // Drops lines logged during setup, so the last check sees only what came afterwards.
    Log::Clear();
    EXPECT_FALSE(s.h.renderer->SaveScreenshot(ScratchFile("early.png")));
    s.h.Frames(1);
    // Folders cannot be created under /proc, whatever rights the test runs with.
    EXPECT_FALSE(s.h.renderer->SaveScreenshot("/proc/no/such/folder/frame.png"));
    EXPECT_FALSE(Log::Lines().empty());
}
