// A rig's joints carry the animated pose in their own transforms: what hangs from a joint meets
// the physics world in the pose of each step, and the joints' rest rotations never drift.
#include <gtest/gtest.h>

#include "physics/PhysicsHarness.hpp"
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/app/Application.hpp"
#include "platform/render/Rig.hpp"

namespace {
// Enters a state from inside a physics step, as a game script's physics step would.
class PlayOnStep : public Behaviour {
public:
    Animator* animator = nullptr;
    std::string next;  // played at the next physics step
    void FixedUpdate() override {
        if (next.empty()) return;
        animator->Play(next);
        next.clear();
    }
};

// The test fighter as a rig on a physics world, with a kinematic body as characters have: its
// shoulder joint "Arm" 1.5 up and a small trigger "Hand" hanging 0.5 below it. The physics world
// is added before the animation system, so only the pre-step pose puts the hand where the step sees it.
struct RigWorld : PhysicsHarness {
    AnimationSystem& animation;
    GameObject* fighter = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    Animator* animator = nullptr;
    PlayOnStep* script = nullptr;
    TriggerLog* log = nullptr;

    explicit RigWorld(const Quaternion& armRest = QuatIdentity) : animation(engine.AddSubsystem<AnimationSystem>()) {
        Application::SetAssetsPath(QM_ASSET_DIR);
        fighter = &Object("Fighter", {0, 0, 0});
        animator = &fighter->AddComponent<Animator>();
        animator->controller = "test_fighter";
        fighter->AddComponent<Rig>();
        auto& body = fighter->AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        script = &fighter->AddComponent<PlayOnStep>();
        script->animator = animator;
        arm = &Object("Arm", {0, 1.5f, 0}, &fighter->transform()).transform();
        arm->SetLocalRotation(armRest);
        GameObject& h = Object("Hand", {0, 1.0f, 0}, arm);
        hand = &h.transform();
        auto& sphere = h.AddComponent<SphereCollider>();
        sphere.radius = 0.1f;
        sphere.isTrigger = true;
        log = &h.AddComponent<TriggerLog>();
    }
    // Runs frames of 0.02 s (one physics step each) for `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

float Degrees(const Quaternion& a, const Quaternion& b) { return AngleBetween(a, b); }
}  // namespace

TEST(RigPose, ATriggerBelowAJointMeetsTheWorldInThePoseOfThatVeryStep) {
    RigWorld w;
    // Where the hand is once the arm is raised 90 degrees (a positive pitch swings "down" to -Z).
    w.StaticBox("Target", {0, 1.5f, -0.5f}, {0.2f, 0.2f, 0.2f});
    w.Frames(3);
    EXPECT_TRUE(w.log->Take().empty());
    EXPECT_NEAR(glm::distance(w.hand->position(), Vector3(0, 1.0f, 0)), 0, 1e-4f);

    // Raised from inside a physics step: that same step's trigger pass already finds the hand there.
    w.script->next = "raised";
    w.Frames(1);
    EXPECT_EQ(w.log->Take(), std::vector<std::string>{"enter Target"});
    EXPECT_NEAR(glm::distance(w.hand->position(), Vector3(0, 1.5f, -0.5f)), 0, 1e-4f);

    w.script->next = "idle";
    w.Frames(1);
    EXPECT_EQ(w.log->Take(), std::vector<std::string>{"exit Target"});
    EXPECT_NEAR(glm::distance(w.hand->position(), Vector3(0, 1.0f, 0)), 0, 1e-4f);
}

TEST(RigPose, AJointsRestRotationNeverDriftsThroughManySwingsNorAfterItsStateEnds) {
    const Quaternion rest = Euler(0, 30, 0);
    RigWorld w(rest);
    for (int swing = 0; swing < 25; ++swing) {
        w.animator->SetTrigger("go");
        w.Seconds(0.5f);
        ASSERT_TRUE(w.animator->IsInState("attack"));
        // Half-way through the swing the arm is its rest turned by half of the clip's 90 degrees.
        EXPECT_LT(Degrees(w.arm->localRotation(), rest * Euler(45, 0, 0)), 3.0f);
        w.Seconds(0.8f);  // the rest of the swing and the blend back to idle
        ASSERT_TRUE(w.animator->IsInState("idle"));
        ASSERT_FALSE(w.animator->isInTransition());
    }
    EXPECT_LT(Degrees(w.arm->localRotation(), rest), 1e-3f);
    EXPECT_NEAR(glm::distance(w.hand->position(), rest * Vector3(0, -0.5f, 0) + Vector3(0, 1.5f, 0)), 0, 1e-4f);
}

TEST(RigPose, AScriptsTurnOfAJointBecomesItsRestAndARigSwitchedOffStandsAtRest) {
    RigWorld w;
    w.animator->SetTrigger("go");
    w.Seconds(0.5f);
    // Mid-swing a script turns the joint: from then on the clip turns it on top of that.
    const Quaternion turned = Euler(0, -40, 0);
    w.arm->SetLocalRotation(turned);
    w.Seconds(0.2f);
    EXPECT_LT(Degrees(w.arm->localRotation(), turned * Euler(63, 0, 0)), 3.0f);
    w.Seconds(0.6f);
    ASSERT_TRUE(w.animator->IsInState("idle"));
    EXPECT_LT(Degrees(w.arm->localRotation(), turned), 1e-3f);

    // Switching the animator or the rig off mid-swing leaves the joint at its rest.
    const struct {
        const char* what;
        Component* part;
    } cases[] = {{"the animator switched off", w.animator}, {"the rig switched off", w.fighter->GetComponent<Rig>()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.animator->Play("attack");
        w.Seconds(0.5f);
        ASSERT_GT(Degrees(w.arm->localRotation(), turned), 30.0f);
        c.part->SetEnabled(false);
        w.Frames(1);
        EXPECT_LT(Degrees(w.arm->localRotation(), turned), 1e-3f);
        c.part->SetEnabled(true);
        w.Frames(1);
    }
}

TEST(RigPose, JointsFoundOnceFollowTheHierarchyWhenItChanges) {
    RigWorld w;
    w.Frames(1);
    const RigPose* rig = w.animation.FindRig(*w.fighter);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->jointCount(), 1u);

    // A second arm instantiated into the rig is posed as well; a destroyed one is let go of.
    Transform& second = w.Object("Arm", {1, 1.5f, 0}, &w.fighter->transform()).transform();
    w.animator->Play("raised");
    w.Frames(1);
    EXPECT_EQ(rig->jointCount(), 2u);
    EXPECT_LT(Degrees(second.localRotation(), Euler(90, 0, 0)), 1e-3f);
    Destroy(second.gameObject());
    w.Frames(2);
    EXPECT_EQ(rig->jointCount(), 1u);

    // An arm moved out of the rig stops following it, at the turn it had.
    w.arm->SetParent(nullptr);
    w.animator->Play("idle");
    w.Frames(1);
    EXPECT_EQ(rig->jointCount(), 0u);
    EXPECT_LT(Degrees(w.arm->rotation(), Euler(90, 0, 0)), 1e-3f);
}
