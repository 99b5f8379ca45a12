#include <gtest/gtest.h>

#include "animation/AnimationHarness.hpp"

TEST(Animator, ATriggerIsTakenByTheTransitionItStartsAndWaitsWhileNoneCanTakeIt) {
    AnimationHarness h;
    h.anim->SetTrigger("go");
    h.Frames(1);
    EXPECT_EQ(h.anim->currentStateName(), "attack");
    EXPECT_FALSE(h.anim->GetBool("go")) << "the transition consumed the trigger";

    // Set during the attack, which has no transition on it: it stays set and starts the next
    // attack once the first has returned to idle (1 s of attack, 0.2 s of blend).
    h.anim->SetTrigger("go");
    h.Seconds(0.5f);
    EXPECT_TRUE(h.anim->GetBool("go"));
    h.Seconds(0.6f);
    EXPECT_EQ(h.anim->currentStateName(), "idle");
    h.Seconds(0.2f);
    EXPECT_EQ(h.anim->currentStateName(), "attack");
    EXPECT_FALSE(h.anim->GetBool("go"));

    // A reset trigger starts nothing.
    h.anim->SetTrigger("go");
    h.anim->ResetTrigger("go");
    h.Seconds(1.5f);
    EXPECT_EQ(h.anim->currentStateName(), "idle");
}

TEST(Animator, TheAttackPlaysToItsExitTimeAndTheStateEnteredCountsFromTheStartOfTheBlend) {
    AnimationHarness h;
    h.anim->SetTrigger("go");
    h.Frames(1);
    h.Seconds(0.5f);
    // Half-way through the swing the arm is at half of its 90 degrees.
    EXPECT_LT(AngleBetween(h.anim->JointRotation("Arm"), Euler(45, 0, 0)), 1.5f);
    h.Seconds(0.4f);
    EXPECT_TRUE(h.anim->IsInState("attack"));
    EXPECT_NEAR(h.anim->normalizedTime(), 0.9f, 0.02f);

    h.Seconds(0.15f);  // past the exit time, inside the 0.2 s blend back
    EXPECT_TRUE(h.anim->IsInState("idle"));
    EXPECT_FALSE(h.anim->IsInState("attack"));
    EXPECT_TRUE(h.anim->isInTransition());
    const float arm = AngleBetween(h.anim->JointRotation("Arm"), QuatIdentity);
    EXPECT_GT(arm, 5.0f);
    EXPECT_LT(arm, 85.0f);

    h.Seconds(0.2f);
    EXPECT_FALSE(h.anim->isInTransition());
    EXPECT_LT(AngleBetween(h.anim->JointRotation("Arm"), QuatIdentity), 0.01f);
    EXPECT_LT(AngleBetween(h.anim->JointRotation("NoSuchJoint"), QuatIdentity), 0.01f);
}

TEST(Animator, AnyStateTransitionsLeaveWhateverPlaysAndAHeldBoolDoesNotRestartItsState) {
    AnimationHarness h;
    h.anim->SetFloat("pace", 0.5f);
    h.Frames(2);
    ASSERT_EQ(h.anim->currentStateName(), "walk");

    h.anim->SetTrigger("hit");
    h.Frames(1);
    EXPECT_EQ(h.anim->currentStateName(), "hurt");
    h.anim->SetFloat("pace", 0);
    h.Seconds(0.5f);  // the 0.4 s reaction returns to idle by its exit time
    EXPECT_EQ(h.anim->currentStateName(), "idle");

    h.anim->SetBool("dead", true);
    h.Frames(1);
    EXPECT_EQ(h.anim->currentStateName(), "dead");
    h.Seconds(1.0f);
    EXPECT_EQ(h.anim->currentStateName(), "dead");
    EXPECT_NEAR(h.anim->normalizedTime(), 0.5f, 0.03f) << "the 2 s death was restarted";
}

TEST(Animator, ALoopingStateOffersItsExitTimeOncePerPass) {
    AnimationHarness h;
    h.anim->SetInteger("stance", 2);
    h.Frames(1);
    ASSERT_EQ(h.anim->currentStateName(), "guard");
    h.Seconds(0.2f);
    h.anim->SetInteger("stance", 1);  // the guard may leave from half of each 1 s pass
    h.Seconds(0.2f);
    EXPECT_EQ(h.anim->currentStateName(), "guard");
    h.Seconds(0.15f);
    EXPECT_EQ(h.anim->currentStateName(), "idle");
}

TEST(Animator, PlayEntersAStateAtOnceAndUnknownNamesAreIgnoredWithOneLogLine) {
    AnimationHarness h;
    h.anim->SetTrigger("go");
    h.Frames(1);
    ASSERT_TRUE(h.anim->isInTransition());

    h.anim->Play("walk");
    EXPECT_TRUE(h.anim->IsInState("walk"));
    EXPECT_FALSE(h.anim->isInTransition());
    EXPECT_EQ(h.anim->normalizedTime(), 0.0f);

    for (int i = 0; i < 3; ++i) {
        h.anim->Play("wlak");
        h.anim->SetBool("nosuch", true);
        h.anim->SetBool("go", true);  // a trigger is not a bool
    }
    EXPECT_TRUE(h.anim->IsInState("walk"));
    EXPECT_FALSE(h.anim->GetBool("go"));
    EXPECT_EQ(h.LogLinesWith("'wlak'"), 1);
    EXPECT_EQ(h.LogLinesWith("'nosuch'"), 1);
    EXPECT_EQ(h.LogLinesWith("bool parameter 'go'"), 1);
    EXPECT_NE(Log::Lines().back().find("Fighter"), std::string::npos) << "the line names the object";
}

TEST(Animator, ClipEventsFireOncePerPassAtTheirTime) {
    struct Case {
        const char* name;
        float timeScale;
        float frameDt;
        float speed;
        int frames;
        int passesStarted;  // events at 0 and at half of each 0.5 s walk pass
    };
    const Case cases[] = {
        {"normal speed", 1.0f, 1.0f / 60, 1, 114, 4},     // 1.9 s
        {"slow motion", 0.2f, 1.0f / 60, 1, 570, 4},      // 1.9 s of game time in 9.5 s
        {"one frame over passes", 1.0f, 1.0f / 3, 4, 1, 3},  // 2.67 passes in one frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationHarness h;
        h.anim->speed = c.speed;
        h.anim->SetFloat("pace", 1);  // keeps it walking
        h.anim->Play("walk");
        Time::SetTimeScale(c.timeScale);
        h.Frames(c.frames, c.frameDt);
        EXPECT_EQ(h.probe->Count("walk-start"), c.passesStarted);
        EXPECT_EQ(h.probe->Count("walk-half"), c.passesStarted);
        for (size_t i = 0; i < h.probe->got.size(); ++i) {
            const bool start = i % 2 == 0;
            EXPECT_EQ(h.probe->got[i].first, start ? "walk-start" : "walk-half") << "in order, at " << i;
            if (c.speed != 1) continue;
            // Each arrives in the frame whose game time passes it.
            const double due = 0.25 * static_cast<double>(i);
            const double frameGameTime = c.frameDt * c.timeScale;
            EXPECT_GE(h.probe->got[i].second, due - 1e-4);
            EXPECT_LT(h.probe->got[i].second, due + frameGameTime + 1e-4);
        }
    }
}

TEST(Animator, AnimatorsHoldStillWhileSwitchedOffOrWhileTimeStands) {
    AnimationHarness h;
    h.anim->Play("dead");
    h.Seconds(0.5f);
    const float t = h.anim->normalizedTime();
    h.fighter->SetActive(false);
    h.Seconds(0.5f);
    h.fighter->SetActive(true);
    Time::SetTimeScale(0);
    h.Seconds(0.5f);
    EXPECT_EQ(h.anim->normalizedTime(), t);
    Time::SetTimeScale(1);
    h.Seconds(0.5f);
    EXPECT_NEAR(h.anim->normalizedTime(), t + 0.25f, 0.01f);
}

// Plays another state from the attack's hit event.
class Switcher : public Behaviour {
public:
    void OnStep(std::string what) {
        if (what == "attack-hit") GetComponent<Animator>()->Play("guard");
    }
    QM_COMPONENT(Switcher, ops(OnStep))
};

TEST(Animator, AnEventHandlerThatSwitchesStateEndsTheRestOfThatPass) {
    CoreHarness h;
    Application::SetAssetsPath(QM_ASSET_DIR);
    h.engine.AddSubsystem<AnimationSystem>();
    GameObject& go = h.scene->CreateObject("Fighter");
    go.AddComponent<Switcher>();
    Animator& anim = go.AddComponent<Animator>();
    anim.controller = "test_fighter";
    anim.Play("attack");
    anim.Advance(0.6f);  // one long pass over the hit at 0.25
    EXPECT_EQ(anim.currentStateName(), "guard");
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
}

// Switches another object off from the idle's half-way event.
class Sleeper : public Behaviour {
public:
    GameObject* other = nullptr;
    void OnStep(std::string what) {
        if (what == "idle-half" && other) other->SetActive(false);
    }
    QM_COMPONENT(Sleeper, ops(OnStep))
};

TEST(Animator, AnAnimatorSwitchedOffByAnotherOnesEventStopsInThatVeryPass) {
    CoreHarness h;
    Application::SetAssetsPath(QM_ASSET_DIR);
    h.engine.AddSubsystem<AnimationSystem>();
    GameObject& first = h.scene->CreateObject("First");
    Sleeper& sleeper = first.AddComponent<Sleeper>();
    first.AddComponent<Animator>().controller = "test_fighter";
    GameObject& second = h.scene->CreateObject("Second");
    Animator& later = second.AddComponent<Animator>();
    later.controller = "test_fighter";
    sleeper.other = &second;

    h.Frames(1, 0.3f);
    const float before = later.normalizedTime();
    h.Frames(1, 0.3f);  // the first passes its half-way event in this frame
    EXPECT_FALSE(second.activeInHierarchy());
    EXPECT_EQ(later.normalizedTime(), before);
}

TEST(Animator, AKeptParameterNameFollowsTheAnimatorOntoAnotherController) {
    AnimationHarness h;
    h.anim->controller = "Enemy";
    const AnimatorParameterName gut("Gut"), run("Run");
    h.anim->SetBool(gut, true);
    h.anim->SetTrigger(run);
    EXPECT_TRUE(h.anim->GetBool("Gut"));
    EXPECT_TRUE(h.anim->GetBool("Run"));
    h.anim->ResetTrigger(run);
    EXPECT_FALSE(h.anim->GetBool("Run"));

    // The hero's controller holds a bool where the enemy's holds "Gut", and "Gut" is a trigger there.
    h.anim->controller = "Hero";
    for (int i = 0; i < 2; ++i) h.anim->SetBool(gut, true);
    EXPECT_FALSE(h.anim->GetBool("Kiss"));
    EXPECT_FALSE(h.anim->GetBool("Gut"));
    EXPECT_EQ(h.LogLinesWith("no bool parameter 'Gut' in 'Hero'"), 1);
    h.anim->SetTrigger(gut);
    EXPECT_TRUE(h.anim->GetBool("Gut"));
}
