/*
 * Checks the look of a button under touch, under a bound key and while disabled, as seen in the
 * draw list and not in the component fields. The fixture builds one button with a ring and an icon
 * as children. Each test changes input or state through the harness and then reads back what would
 * be drawn. The icon stands in for the button's children: it shows whether a tint or a shrink
 * reaches them.
 */
#include <gtest/gtest.h>

#include "UiHarness.hpp"
#include "platform/input/ButtonBindings.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace {
// A round button of 200 at (100, 100) with a ring and an icon on it, as the in-level controls are.
struct PressedLook : ::testing::Test {
    UiHarness h;
    Button* button = nullptr;
    Image* icon = nullptr;
    PressedLook() {
        GameObject& go = h.Control("SpinButton", {100, 100}, {200, 200});
        button = &go.AddComponent<Button>();
        button->pressedColor = {1, 0.7f, 0.3f, 1};
        button->pressedScale = 0.9f;
        GameObject& ring = h.Control("Ring", {0, 0}, {200, 200}, &go);
        ring.GetComponent<Image>()->raycastTarget = false;
        GameObject& iconObject = h.Control("Icon", {50, 120}, {50, 50}, &go);
        icon = iconObject.GetComponent<Image>();
        icon->raycastTarget = false;
        icon->color = {1, 1, 1, 0.8f};
    }
    // Collects a new draw list on each call and returns a copy, so an item saved before a touch
    // keeps the earlier look. A missing graphic is a non-fatal failure, and the empty item lets
    // the caller run on.
    UiDrawItem Drawn(const Graphic* g) const {
        for (const UiDrawItem& item : UiDrawList::Collect(*h.scene))
            if (item.graphic == g) return item;
        ADD_FAILURE() << "not drawn";
        return {};
    }
};
}  // namespace

TEST_F(PressedLook, AHeldControlIsTintedAndShrunkAsAWholeAndLetGoItLooksAsBefore) {
    const UiDrawItem rest = Drawn(icon);
    EXPECT_EQ(rest.color, icon->color);
    EXPECT_EQ(rest.rect, (Rect{150, 220, 50, 50}));

    h.Touch(0, TouchPhase::Began, {200, 200});
    const UiDrawItem held = Drawn(icon);
    // Tints multiply channel by channel: (1, 1, 1, 0.8) times (1, 0.7, 0.3, 1), so the icon keeps
    // its own alpha.
    EXPECT_EQ(held.color, (Color{1, 0.7f, 0.3f, 0.8f})) << "the icon takes the button's pressed tint";
    // Shrunk about the button's centre (200, 200): the icon's centre (175, 245) moves in by a tenth.
    EXPECT_NEAR(held.rect.center().x, 177.5f, 1e-3f);
    EXPECT_NEAR(held.rect.center().y, 240.5f, 1e-3f);
    EXPECT_NEAR(held.rect.width, 45.0f, 1e-3f);
    EXPECT_NEAR(Drawn(button->GetComponent<Image>()).rect.width, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(held.pixelsPerUnit, 0.9f * rest.pixelsPerUnit);

    // The press still lands on the full-size button: a finger near its rim stays on it.
    h.Touch(0, TouchPhase::Moved, {295, 200});
    // Drawn at 0.9 the button ends at x = 290, its layout rectangle at 300; 295 tells the two
    // apart.
    EXPECT_TRUE(button->isPressed());
    h.Touch(0, TouchPhase::Ended, {295, 200});
    EXPECT_EQ(Drawn(icon).color, rest.color);
    EXPECT_EQ(Drawn(icon).rect, rest.rect);
}

TEST_F(PressedLook, AHeldKeyGivesItsControlThePressedLookUntilItComesUp) {
    // The bindings are reached through static calls, not the fixture, so they are put in a known
    // state first.
    ButtonBindings::ResetToDefaults();
    Input::InjectKey("l", true);
    h.Frame();
    // No further key event arrives in these frames, so the press has to last by itself.
    for (int i = 0; i < 30; ++i) h.Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(Drawn(icon).color, (Color{1, 0.7f, 0.3f, 0.8f}));
    Input::InjectKey("l", false);
    h.Frame();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(Drawn(icon).color, icon->color);
}

TEST_F(PressedLook, ADisabledControlDimsItsBackingKeepsItsIconLegibleAndNeverLooksPressed) {
    button->interactable = false;
    h.Touch(0, TouchPhase::Began, {200, 200});
    EXPECT_EQ(Drawn(button->GetComponent<Image>()).color, button->disabledColor);
    // The finger is still down here. Unlike the pressed tint, the disabled colour stops at the
    // button's own image.
    EXPECT_EQ(Drawn(icon).color, icon->color);
    EXPECT_EQ(Drawn(icon).rect, (Rect{150, 220, 50, 50}));
    h.Touch(0, TouchPhase::Ended, {200, 200});
}
