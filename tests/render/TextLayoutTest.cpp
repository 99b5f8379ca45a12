// A text from outside (an advert's headline, an error from the save) is laid out only as far as a
// screen could ever show it, so a huge one costs no more than a screenful.
#include <gtest/gtest.h>

#include "GlHarness.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/TextLayout.hpp"

TEST(TextLayout, AHugeTextIsLaidOutOnlyAsFarAsAScreenfulAndItsStartAsAlways) {
    GlHarness h;
    if (!h.canDraw()) GTEST_SKIP() << h.whyNot;
    FontLibrary fonts;
    const FontAtlas* font = fonts.At(12);
    ASSERT_NE(font, nullptr);
    std::string headline;
    while (headline.size() < (1u << 20)) headline += "Quillmarsh, the lantern waits for you. ";
    const Rect screen{0, 0, 1560, 720};
    const std::vector<PlacedGlyph> placed = TextLayout::Place(*font, headline, screen, TextAnchor::UpperLeft);
    EXPECT_LE(placed.size(), TextLayout::kMostShown);
    EXPECT_GT(placed.size(), TextLayout::kMostShown / 2);
    // Its first lines lie where the same text cut short puts them.
    const std::vector<PlacedGlyph> start =
        TextLayout::Place(*font, headline.substr(0, 200), screen, TextAnchor::UpperLeft);
    ASSERT_GT(start.size(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(placed[i].screen, start[i].screen) << i;
}
