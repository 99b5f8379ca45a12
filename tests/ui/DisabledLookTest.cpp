// A control that looks disabled: its backing takes the disabled tint and what lies on it the
// milder child tint; a dimmed one (an arrow with no page past it) still works.
#include <gtest/gtest.h>

#include <cmath>

#include "UiHarness.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace {
// A button with an icon on it, as the level arrows and the in-level controls are.
struct DisabledLook : ::testing::Test {
    UiHarness h;
    Button* button = nullptr;
    Image* backing = nullptr;
    Image* icon = nullptr;
    int clicks = 0;
    DisabledLook() {
        GameObject& go = h.Control("Arrow", {100, 100}, {150, 150});
        backing = go.GetComponent<Image>();
        backing->color = {0.2f, 0.2f, 0.2f, 1};
        button = &go.AddComponent<Button>();
        button->disabledColor = {0.6f, 0.6f, 0.6f, 1};
        button->disabledChildColor = {0.5f, 0.5f, 0.5f, 0.5f};
        button->AddListener([this] { ++clicks; });
        icon = h.Control("Icon", {50, 50}, {50, 50}, &go).GetComponent<Image>();
        icon->raycastTarget = false;
        icon->color = {1, 0.8f, 0.2f, 1};
    }
    // The colour it is drawn in, to a thousandth.
    Color Drawn(const Graphic* g) const {
        for (const UiDrawItem& item : UiDrawList::Collect(*h.scene))
            if (item.graphic == g) {
                const Color& c = item.color;
                auto k = [](float v) { return std::round(v * 1000) / 1000; };
                return {k(c.r), k(c.g), k(c.b), k(c.a)};
            }
        ADD_FAILURE() << "not drawn";
        return {};
    }
};
}  // namespace

TEST_F(DisabledLook, ABackingTakesTheDisabledTintAndWhatLiesOnItTheChildTint) {
    const Color restBacking = Drawn(backing), restIcon = Drawn(icon);
    EXPECT_EQ(restBacking, backing->color);
    EXPECT_EQ(restIcon, icon->color);
    struct Case {
        bool interactable, dimmed;
        bool clicks;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, true}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "interactable " << c.interactable << ", dimmed " << c.dimmed);
        button->interactable = c.interactable;
        button->dimmed = c.dimmed;
        EXPECT_TRUE(button->looksDisabled());
        EXPECT_EQ(Drawn(backing), (Color{0.12f, 0.12f, 0.12f, 1}));
        EXPECT_EQ(Drawn(icon), (Color{0.5f, 0.4f, 0.1f, 0.5f}));
        clicks = 0;
        EXPECT_EQ(button->Click(), c.clicks) << "dimmed is a look only: the control still works";
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    }
    button->interactable = true;
    button->dimmed = false;
    EXPECT_EQ(Drawn(backing), restBacking);
    EXPECT_EQ(Drawn(icon), restIcon);
}
