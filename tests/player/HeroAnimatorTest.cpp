/*
 * Checks the hero's animator controller against the parameters that drive it. The tests set a
 * parameter, run a few frames of a real level and read the name of the current state, so the game
 * scripts run alongside the animator. The last test compares the joints named in the clips with
 * the hero's object tree.
 */
#include <functional>

#include "LevelFixture.hpp"
#include "platform/animation/AnimatorController.hpp"

namespace {
struct StateCase {
    const char* what;
    std::function<void(Animator&)> drive;
    const char* expected;     // the state shortly after
    const char* thenState;    // the state it leads on to by itself ("" when it stays)
    float thenAfter;          // seconds until then
};
}  // namespace

// Rows that set a trigger name a following state, because a trigger is used up by its transition
// and the move then plays out. Rows that hold a bool or the input axis name none. Running is
// driven through the input, so it also covers the hero's script passing the axis on to the
// animator.
TEST(HeroAnimator, EveryParameterTheGameWritesLeadsToItsNamedState) {
    const StateCase cases[] = {
        {"a single first slash", [](Animator& a) { a.SetTrigger("attack1tr"); }, "attack1", "Idle", 1.0f},
        {"the first combo", [](Animator& a) { a.SetTrigger("attack1trCombo"); }, "attack1Combo", "Idle", 1.8f},
        {"a single second slash", [](Animator& a) { a.SetTrigger("attack2tr"); }, "attack2", "Idle", 1.0f},
        {"the second combo opens with the centre thrust", [](Animator& a) { a.SetTrigger("attack2trCombo"); },
         "attack2center", "attack2Combo", 1.0f},
        {"the spin, low then high", [](Animator& a) { a.SetTrigger("360attack"); }, "360low", "360high", 0.8f},
        {"the jump attack", [](Animator& a) { a.SetTrigger("JumpAttack"); }, "JumpAttack", "Idle", 1.2f},
        {"the block while held", [](Animator& a) { a.SetBool("attackblock", true); }, "Block", "", 0},
        {"a hit", [](Animator& a) { a.SetTrigger("Gut"); }, "Gut", "Idle", 0.8f},
        {"death", [](Animator& a) { a.SetBool("death", true); }, "Death", "", 0},
        {"death in a damaging area", [](Animator& a) { a.SetBool("StartRADeath", true); }, "RADeath", "", 0},
        {"the alert stance", [](Animator& a) { a.SetBool("alert", true); }, "Alert", "", 0},
        {"the jump", [](Animator& a) { a.SetBool("jump", true); }, "Jump", "", 0},
        {"running", [](Animator&) { Input::SetAxis("Vertical", 1); }, "Run", "", 0},
        {"the walk to the girl", [](Animator& a) { a.SetBool("MovetoKiss", true); }, "MovetoKiss", "", 0},
        {"the kiss", [](Animator& a) { a.SetBool("Kiss", true); }, "Kiss", "", 0},
    };
    // A new level for each row keeps parameters left set by one row from steering the next.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelFixture level;
        Animator& anim = *level.hero->anim;
        ASSERT_TRUE(anim.IsInState("Idle"));
        c.drive(anim);
        level.Frames(2);
        EXPECT_EQ(anim.currentStateName(), c.expected);
        if (*c.thenState) {
            // The wait starts after the two frames above, and the cast drops any part of a frame.
            // For the spin, 360high must be current 0.8 s after 360low was seen.
            level.Frames(static_cast<int>(c.thenAfter / LevelFixture::kStep));
            EXPECT_EQ(anim.currentStateName(), c.thenState);
        }
    }
}

TEST(HeroAnimator, ReviveAndReleaseLeadBackToIdle) {
    LevelFixture level;
    Animator& anim = *level.hero->anim;
    anim.SetBool("death", true);
    level.Frames(10);
    ASSERT_TRUE(anim.IsInState("Death"));
    anim.SetTrigger("Gut");  // no hit reaction while dead
    level.Frames(2);
    EXPECT_TRUE(anim.IsInState("Death"));
    // An unused trigger stays set, so without this the hit could still play once he is back in
    // Idle.
    anim.ResetTrigger("Gut");
    anim.SetBool("death", false);
    anim.SetTrigger("Revert");
    level.Frames(2);
    EXPECT_TRUE(anim.IsInState("Idle"));

    anim.SetBool("attackblock", true);
    level.Frames(2);
    anim.SetBool("attackblock", false);
    level.Frames(2);
    EXPECT_TRUE(anim.IsInState("Idle"));
}

TEST(HeroAnimator, EveryJointTheClipsTurnIsAPartOfTheHerosRig) {
    LevelFixture level;
    std::string error;
    auto controller = AnimatorController::Load("Hero", error);
    ASSERT_TRUE(controller) << error;
    const Transform& hero = level.hero->transform();
    // Searches depth first by object name, the root included. It is a std::function captured by
    // reference so that the lambda can call itself.
    std::function<bool(const Transform&, const std::string&)> has = [&](const Transform& t, const std::string& n) {
        if (t.gameObject().name == n) return true;
        for (const Transform* c : t.children())
            if (has(*c, n)) return true;
        return false;
    };
    for (const auto& [clipName, clip] : controller->clips)
        for (const JointTrack& track : clip.tracks) EXPECT_TRUE(has(hero, track.joint())) << clipName << ": " << track.joint();
}
