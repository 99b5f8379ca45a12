#include <gtest/gtest.h>

#include <string>

#include "UiHarness.hpp"
#include "platform/ui/UiRaycaster.hpp"

namespace {
// A 20x20 control at (100,100), a 100x100 one just right of it at (130,100), and a panel under
// both that takes presses and answers none.
struct HitAreaFixture : ::testing::Test {
    UiHarness h;
    GameObject& panel = h.Control("Panel", {0, 0}, {400, 400});
    GameObject& small = h.Control("Small", {100, 100}, {20, 20}, &panel);
    GameObject& big = h.Control("Big", {130, 100}, {100, 100}, &panel);
    HitAreaFixture() {
        small.AddComponent<Button>();
        big.AddComponent<Button>();
    }
    ~HitAreaFixture() override { UiRaycaster::SetMinimumHitSize(0); }
    std::string At(float x, float y) {
        GameObject* go = UiRaycaster::HandlerAt(*h.scene, {x, y});
        return go ? go->name : "none";
    }
};

TEST_F(HitAreaFixture, ASmallControlTakesPressesWithinTheMinimumHitSizeAboutItsCentre) {
    EXPECT_EQ(At(88, 110), "none");  // as drawn, beside it is the panel
    UiRaycaster::SetMinimumHitSize(48);
    // Centre 110,110: the grown area reaches from 86 to 134 each way.
    for (const auto& [x, y] : {std::pair{87.0f, 110.0f}, {110.0f, 87.0f}, {110.0f, 133.0f}, {88.0f, 132.0f}})
        EXPECT_EQ(At(x, y), "Small") << x << "," << y;
    EXPECT_EQ(At(85, 110), "none");
    EXPECT_EQ(At(110, 135), "none");
}

TEST_F(HitAreaFixture, AControlAsDrawnWinsOverANeighboursGrownArea) {
    UiRaycaster::SetMinimumHitSize(48);
    EXPECT_EQ(At(131, 110), "Big");   // inside Small's grown area, on Big as drawn
    EXPECT_EQ(At(125, 110), "Small"); // between the two: only Small's grown area
}

TEST_F(HitAreaFixture, TheGrownAreaBeatsTheControlsOwnPanelEvenWhenThePanelAnswersPresses) {
    panel.AddComponent<Button>();
    EXPECT_EQ(At(88, 110), "Panel");
    UiRaycaster::SetMinimumHitSize(48);
    EXPECT_EQ(At(88, 110), "Small");
    EXPECT_EQ(At(300, 300), "Panel");
}

TEST_F(HitAreaFixture, BetweenTwoGrownAreasTheNearerControlTakesThePress) {
    GameObject& other = h.Control("Other", {100, 70}, {20, 20}, &panel);  // centres 30 px apart
    other.AddComponent<Button>();
    UiRaycaster::SetMinimumHitSize(48);
    EXPECT_EQ(At(110, 97), "Small");
    EXPECT_EQ(At(110, 93), "Other");
}

TEST_F(HitAreaFixture, AGrownAreaDoesNotReachThroughSomethingDrawnAboveIt) {
    UiRaycaster::SetMinimumHitSize(48);
    h.Control("Cover", {80, 80}, {10, 60});  // over the left edge of Small's grown area
    EXPECT_EQ(At(88, 110), "none");
    EXPECT_EQ(At(95, 110), "Small");
}
}  // namespace
