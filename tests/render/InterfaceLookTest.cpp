// The interface's own looks as drawn: an outlined text is rimmed dark right round its letters even
// on a white board, soft shadows and glows fade smoothly out from their shape to nothing, and
// see-through sheets over the whole screen darken or lighten what lies under them, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GlHarness.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
constexpr int kWidth = 640, kHeight = 480;  // the canvas's 1920 units are 640 pixels: 3 units a pixel

// A canvas over the whole screen with a plain board under whatever the test adds.
struct Board {
    GlHarness h{kWidth, kHeight};
    GameObject* canvas = nullptr;
    Image* board = nullptr;
    std::vector<uint8_t> frame;

    explicit Board(const Color& colour) {
        if (!h.canDraw()) return;
        canvas = &h.scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject& go = h.scene->CreateObject("Board", &canvas->transform());
        go.AddComponent<RectTransform>().sizeDelta = {3 * kWidth, 3 * kHeight};
        board = &go.AddComponent<Image>();
        board->color = colour;
    }
    // An object of `size` canvas units in the middle of the screen, over the board.
    GameObject& Add(const char* name, Vector2 size) {
        GameObject& go = h.scene->CreateObject(name, &canvas->transform());
        go.AddComponent<RectTransform>().sizeDelta = size;
        return go;
    }
    void Draw() {
        h.Frames(1);
        frame.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    }
    // The red, green and blue of the pixel at x, y of the last frame (origin bottom left).
    std::array<int, 3> Rgb(int x, int y) const {
        const uint8_t* p = &frame[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Brightness of the pixel at x, y of the last frame (origin bottom left).
    int Luma(int x, int y) const {
        const uint8_t* p = &frame[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    }
};

// Runs of dark and light pixels along a line, from its start: each run's length and whether it is dark.
struct Stretch {
    bool dark;
    int length;
};
template <class At>
std::vector<Stretch> Runs(int count, At luma) {
    std::vector<Stretch> runs;
    for (int i = 0; i < count; ++i) {
        const bool dark = luma(i) < 128;
        if (runs.empty() || runs.back().dark != dark) runs.push_back({dark, 0});
        ++runs.back().length;
    }
    return runs;
}
}  // namespace

TEST(InterfaceLook, AnOutlinedWhiteTextIsRimmedDarkRightRoundItsLettersOverAWhiteBoard) {
    Board b({1, 1, 1, 1});
    SKIP_WITHOUT_GL(b.h);
    Text& text = b.Add("Label", {600, 600}).AddComponent<Text>();
    text.text = "I";  // one upright bar, its glyph's box tight round it
    text.fontSize = 240;
    text.color = {1, 1, 1, 1};
    text.outline = true;
    b.h.scene->Begin();
    b.Draw();
    const Rect r = text.screenRect();
    const int left = static_cast<int>(r.xMin()), bottom = static_cast<int>(r.yMin());
    const int cx = static_cast<int>(r.center().x), cy = static_cast<int>(r.center().y);
    // Across the bar and along it: board, rim, letter, rim, board, the rims alike on both sides.
    const std::vector<Stretch> across = Runs(static_cast<int>(r.width), [&](int i) { return b.Luma(left + i, cy); });
    const std::vector<Stretch> along = Runs(static_cast<int>(r.height), [&](int i) { return b.Luma(cx, bottom + i); });
    for (const std::vector<Stretch>* line : {&across, &along}) {
        SCOPED_TRACE(line == &across ? "across the bar" : "along the bar");
        ASSERT_EQ(line->size(), 5u);
        EXPECT_FALSE((*line)[0].dark);
        EXPECT_TRUE((*line)[1].dark);
        EXPECT_FALSE((*line)[2].dark);
        EXPECT_TRUE((*line)[3].dark);
        EXPECT_FALSE((*line)[4].dark);
        EXPECT_GE((*line)[1].length, 3) << "an 80 pixel letter's rim is a few pixels wide";
        EXPECT_LE(std::abs((*line)[1].length - (*line)[3].length), 1);
    }
    EXPECT_LE(std::abs(across[1].length - along[1].length), 1) << "the rim is as wide above as beside";
}

TEST(InterfaceLook, ShadowsAndGlowsFadeSmoothlyFromTheirShapeToNothing) {
    // Brightness outwards from `from` along `step`, one pixel a sample.
    auto profile = [](const Board& b, Vector2 from, Vector2 step, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            const Vector2 p = from + step * static_cast<float>(i);
            out.push_back(b.Luma(static_cast<int>(p.x), static_cast<int>(p.y)));
        }
        return out;
    };
    // Values that never turn back (beyond a little rounding) and never jump.
    auto expectSmoothlyRising = [](const std::vector<int>& v) {
        for (size_t i = 1; i < v.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "sample " << i);
            EXPECT_GE(v[i], v[i - 1] - 2);
            EXPECT_LE(v[i] - v[i - 1], 40);
        }
    };
    {
        SCOPED_TRACE("a card's shadow, cast downwards");
        Board b({1, 1, 1, 1});
        SKIP_WITHOUT_GL(b.h);
        Image& card = b.Add("Card", {600, 300}).AddComponent<Image>();  // 200 by 100 pixels
        card.shape = ImageShape::Rounded;
        card.cornerRadius = 30;
        card.color = {0.8f, 0.1f, 0.1f, 1};
        card.shadowColor = {0, 0, 0, 0.6f};
        card.shadowOffset = {0, -30};  // 10 pixels down
        card.shadowSize = 90;          // fading over 30 pixels
        b.h.scene->Begin();
        b.Draw();
        const Rect r = card.screenRect();
        const float x = r.center().x;
        const std::vector<int> below = profile(b, {x, r.yMin() - 1}, {0, -1}, 40);
        const std::vector<int> above = profile(b, {x, r.yMax() + 1}, {0, 1}, 40);
        EXPECT_LT(below.front(), 140) << "dark right under the card";
        EXPECT_GT(below.front(), 60) << "a shadow, not a black band";
        EXPECT_EQ(below.back(), 255) << "gone to the board";
        expectSmoothlyRising(below);
        expectSmoothlyRising(above);
        EXPECT_EQ(above[12], 255) << "cast downwards, it barely shows above the card";
        EXPECT_LT(below[12], 230);
    }
    {
        SCOPED_TRACE("a glow");
        Board b({0, 0, 0, 1});
        SKIP_WITHOUT_GL(b.h);
        Image& glow = b.Add("Glow", {600, 600}).AddComponent<Image>();  // 200 pixels across
        glow.shape = ImageShape::Glow;
        glow.color = {1, 1, 1, 0.8f};
        b.h.scene->Begin();
        b.Draw();
        const Rect r = glow.screenRect();
        const std::vector<int> inwards = profile(b, {r.xMax() + 2, r.center().y}, {-1, 0}, 102);
        EXPECT_EQ(inwards.front(), 0) << "nothing past its edge";
        EXPECT_GT(inwards.back(), 150) << "bright in the middle";
        EXPECT_GT(inwards[50], 30) << "light halfway in";
        EXPECT_LT(inwards[50], inwards.back() - 30) << "but less than at the middle";
        expectSmoothlyRising(inwards);
    }
}

TEST(InterfaceLook, SheetsOverTheWholeScreenTintWhatLiesUnderThemInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<Color> sheets;  // over the board and the card, bottom first
        std::array<int, 3> card, board;
    };
    const Case cases[] = {
        // Black at half then white at a quarter: the white goes over the darkened picture.
        {"dark then light", {{0, 0, 0, 0.5f}, {1, 1, 1, 0.25f}}, {140, 73, 73}, {159, 159, 159}},
        {"light then dark", {{1, 1, 1, 0.25f}, {0, 0, 0, 0.5f}}, {108, 41, 41}, {128, 128, 128}},
        // An opaque sheet hides all under it; the see-through one over it still tints.
        {"opaque then dark", {{0, 0, 1, 1}, {0, 0, 0, 0.5f}}, {0, 0, 128}, {0, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b({1, 1, 1, 1});
        SKIP_WITHOUT_GL(b.h);
        Image& card = b.Add("Card", {600, 300}).AddComponent<Image>();
        card.color = {0.8f, 0.1f, 0.1f, 1};
        for (const Color& colour : c.sheets) b.Add("Sheet", {3 * kWidth, 3 * kHeight}).AddComponent<Image>().color = colour;
        b.h.scene->Begin();
        b.Draw();
        const Rect r = card.screenRect();
        const std::array<int, 3> onCard = b.Rgb(static_cast<int>(r.center().x), static_cast<int>(r.center().y));
        const std::array<int, 3> onBoard = b.Rgb(5, 5);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(onCard[k], c.card[k], 3) << "channel " << k << " on the card";
            EXPECT_NEAR(onBoard[k], c.board[k], 3) << "channel " << k << " on the board";
        }
    }
}
