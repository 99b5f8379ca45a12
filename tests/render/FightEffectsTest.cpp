// The fight's marks as the drawing shows them: a struck fighter flashes for a tenth of a second and
// leans back from the blow, sparks fly at the contact, its health bar fades out far off, bogs
// bubble, and a shake moves the view only for a moment.
#include <gtest/gtest.h>

#include "platform/render/FightEffects.hpp"

namespace {
constexpr Color kSkin{0.4f, 0.5f, 0.3f, 1};
// The eye looks north along +z with +x to its right, so a smaller x in a model matrix lies further
// left on screen.
constexpr Vector3 kEye{0, 2, -8}, kRight{1, 0, 0}, kUp{0, 1, 0};

DrawItem Shape(const Vector3& at) {
    glm::mat4 model(1);
    // Column 3 of a glm matrix is the translation, which is why the tests read `model[3]` to see
    // where a shape ended up.
    model[3] = glm::vec4(at, 1);
    return {MeshKey::For(PrimitiveType::Box, Vector3(1)), model, kSkin, 0, 0.5f};
}

// A zombie's chest and feet at the origin, the hero's chest 1.5 to its south.
struct Fight {
    FightMarks marks;
    FrameContents frame;
    Fight() {
        WoundMark w;
        w.height = 1.8f;
        w.health = 0.5f;
        w.struckAt = 10.0;
        // The blow comes from the south, so leaning away from it shows as a rise in z.
        w.from = {0, 0, -1.5f};
        marks.wounds.push_back(w);
        frame.opaque = {Shape({0, 1.2f, 0}), Shape({0, 0.05f, 0}), Shape({0, 1.2f, -1.5f})};
    }
    void Draw(double now, const Vector3& eye = kEye) {
        FightEffects().AfterCollect(marks, now, eye, kRight, kUp, frame);
    }
    // Takes off the three shapes the constructor put in, leaving what the effects added; it wraps
    // round if the frame ever holds fewer than three.
    size_t Added() const { return frame.opaque.size() + frame.transparent.size() - 3; }
};
}  // namespace

TEST(FightEffects, AStruckBodyFlashesForATenthAndLeansBackFromTheBlowWhileItsFeetAndTheHeroStay) {
    struct Case {
        double since;
        bool white, leaning;
    };
    // The flash ends before the lean: at 0.02 both show, at 0.12 only the lean is left, and at 0.2
    // both are over.
    for (const Case& c : {Case{0.02, true, true}, Case{0.12, false, true}, Case{0.2, false, false}}) {
        SCOPED_TRACE(c.since);
        Fight f;
        f.Draw(10.0 + c.since);
        const DrawItem &chest = f.frame.opaque[0], &feet = f.frame.opaque[1], &hero = f.frame.opaque[2];
        // The skin's red is 0.4, so a value over 0.8 can only come from the flash.
        EXPECT_EQ(chest.color.r > 0.8f, c.white);
        EXPECT_EQ(chest.model[3].z > 0.01f, c.leaning) << "away from the hero, to the north";
        EXPECT_NEAR(feet.model[3].z, 0, 0.01f);
        EXPECT_EQ(hero.color, kSkin);
        EXPECT_EQ(Vector3(hero.model[3]), Vector3(0, 1.2f, -1.5f));
    }
}

TEST(FightEffects, SparksFlyOnlyJustAfterTheBlowAndTheSameInEveryFrameOfIt) {
    // Drawing changes the frame it is given, so each moment gets a fight of its own.
    Fight early, again, late;
    early.Draw(10.05);
    again.Draw(10.05);
    late.Draw(10.0 + FightEffects::kSpark + 0.01);
    // Counts are compared, not checked against zero, because the late frame may still hold the
    // health bar.
    ASSERT_GT(early.Added(), late.Added());
    ASSERT_EQ(early.frame.opaque.size(), again.frame.opaque.size());
    for (size_t i = 0; i < early.frame.opaque.size(); ++i)
        EXPECT_EQ(early.frame.opaque[i].model, again.frame.opaque[i].model) << i;
}

TEST(FightEffects, TheHealthBarShowsTheHealthLeftAndFadesOutFarOff) {
    Fight near, far, gone, corpse;
    // Ten seconds after the blow the flash, lean and sparks are over, so whatever is added belongs
    // to the bar.
    near.Draw(20);
    far.Draw(20, {0, 2, -22});
    gone.Draw(20, {0, 2, -40});
    corpse.marks.wounds[0].bar = false;
    corpse.Draw(20);
    ASSERT_EQ(near.Added(), 2u) << "its back and its fill";
    EXPECT_EQ(near.frame.opaque.size(), 5u) << "solid near by";
    // The fight's shapes take indices 0 to 2, so the bar follows at 3 and 4, its back pushed
    // before its fill.
    const DrawItem& back = near.frame.opaque[3];
    const DrawItem& fill = near.frame.opaque[4];
    // The length of column 0 is the piece's width. A back 1 wide would accept a fill from 0.42 to
    // 0.52.
    EXPECT_NEAR(glm::length(Vector3(fill.model[0])), glm::length(Vector3(back.model[0])) * 0.47f, 0.05f)
        << "half the health, half the bar";
    EXPECT_LT(fill.model[3].x, back.model[3].x) << "the fill keeps to the bar's left";
    ASSERT_EQ(far.frame.transparent.size(), 2u) << "see-through farther off";
    EXPECT_LT(far.frame.transparent[0].color.a, 1);
    EXPECT_EQ(gone.Added(), 0u);
    EXPECT_EQ(corpse.Added(), 0u);
}

TEST(FightEffects, BogsBubbleNearTheEyeOnly) {
    FightMarks marks;
    marks.bogs.push_back({{0, 0, 0}, 2, 1.5f, 0});
    FrameContents near, far;
    FightEffects().AfterCollect(marks, 3.0, kEye, kRight, kUp, near);
    FightEffects().AfterCollect(marks, 3.0, {0, 2, -80}, kRight, kUp, far);
    // Without this check the loop below would pass on an empty list.
    EXPECT_GE(near.opaque.size(), 1u);
    for (const DrawItem& bubble : near.opaque) {
        EXPECT_LE(std::abs(bubble.model[3].x), 2.0f);
        EXPECT_LE(std::abs(bubble.model[3].z), 1.5f);
    }
    EXPECT_TRUE(far.opaque.empty());
}

TEST(FightEffects, AShakeMovesTheViewForAMomentAndAWeakerOneDoesNotCutAStrongerShort) {
    FightMarks marks;
    EXPECT_EQ(FightEffects::ShakeOffset(marks, 5.0), Vector2(0));
    marks.Shake(5.0, 1.0f);
    EXPECT_GT(glm::length(FightEffects::ShakeOffset(marks, 5.01)), 0.01f);
    marks.Shake(5.05, 0.5f);
    EXPECT_EQ(marks.shakeStrength, 1.0f);
    // The time runs from the first shake: had the weaker one restarted it at 5.05, the view would
    // still be moving here.
    EXPECT_EQ(FightEffects::ShakeOffset(marks, 5.0 + FightEffects::kShake), Vector2(0));
}

TEST(FightEffects, ASwingLeavesAFadingTrailAndAHeldBlockAShimmerBeforeTheHero) {
    FightMarks marks;
    // The blade sweeping from the hero's left to his right, a frame apart.
    marks.swing = {{{-0.5f, 1, 0.3f}, {-1.4f, 1.2f, 0.9f}, 1.00},
                   {{-0.2f, 1, 0.5f}, {-0.4f, 1.2f, 1.5f}, 1.0167},
                   {{0.2f, 1, 0.5f}, {0.6f, 1.2f, 1.4f}, 1.0333}};
    // Three blade samples make two pieces, one between each pair of neighbours. At 1.04 the newest
    // sample is under 0.01 old; at 1.2 it is about 0.17 old and the whole trail is gone.
    FrameContents fresh, stale;
    FightEffects().AfterCollect(marks, 1.04, kEye, kRight, kUp, fresh);
    FightEffects().AfterCollect(marks, 1.2, kEye, kRight, kUp, stale);
    ASSERT_EQ(fresh.transparent.size(), 2u);
    EXPECT_LT(fresh.transparent[0].color.a, fresh.transparent[1].color.a) << "the older part is fainter";
    EXPECT_TRUE(stale.transparent.empty());

    // Fresh marks, so no swing piece can add to the count of one.
    FightMarks guard;
    guard.guard = {true, {0, 1.2f, 0}, {0, 0, 1}, 0};
    FrameContents blocking;
    FightEffects().AfterCollect(guard, 1.0, kEye, kRight, kUp, blocking);
    ASSERT_EQ(blocking.transparent.size(), 1u);
    EXPECT_GT(blocking.transparent[0].model[3].z, 0.3f) << "before him, where he faces";
}
