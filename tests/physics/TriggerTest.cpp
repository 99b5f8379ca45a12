/*
 * Follows the trigger calls of the physics world frame by frame, with each frame of 0.02 s making
 * one physics step. A test builds its scene through PhysicsHarness, changes something, runs a few
 * frames and compares what TriggerLog heard, in order; Take empties the log, so each comparison
 * covers only the frames since the last one. The first step that finds an overlap gives an enter,
 * later ones give a stay, and the end of the pair gives one exit. Overlaps are judged where the
 * bodies are after the step has moved them, which the distances in the tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsHarness.hpp"

using Events = std::vector<std::string>;

namespace {
// A static trigger box 2 across at the origin that logs its calls.
struct Zone {
    // Both pointers are borrowed: the components belong to an object in the harness's scene, so a
    // Zone is of use only as long as that object lives.
    BoxCollider* box;
    TriggerLog* log;
};
Zone MakeZone(PhysicsHarness& h, const std::string& name, const Vector3& at) {
    BoxCollider& box = h.StaticBox(name, at, {2, 2, 2});
    box.isTrigger = true;
    return {&box, &box.gameObject().AddComponent<TriggerLog>()};
}
}  // namespace

TEST(Triggers, ReportEnterOnceStayEachStepAndExitOnceAsABodyMovesThrough) {
    PhysicsHarness h;
    Zone zone = MakeZone(h, "Zone", {0, 0, 0});
    Rigidbody& mover = h.FloatingBall("Mover", {5, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(zone.log->Take().empty());

    mover.transform().SetPosition({0.5f, 0, 0});
    h.Frames(3);
    EXPECT_EQ(zone.log->Take(), (Events{"enter Mover", "stay Mover", "stay Mover"}));

    // Moving by velocity: out of the zone within the step after next.
    mover.SetVelocity({100, 0, 0});
    // Each step covers 100 * 0.02 = 2 units. The first takes the centre from 0.5 to 2.5, where the
    // ball's near side at 2 is clear of the zone's face at 1, so the exit comes without another
    // stay.
    h.Frames(3);
    EXPECT_EQ(zone.log->Take(), (Events{"exit Mover"}));
}

TEST(Triggers, AColliderThatGoesAwayInsideLeavesOnceWhateverTheWay) {
    struct Case {
        const char* what;
        // Runs between two frames, after the enter has been heard. The three frames that follow
        // show both that the exit comes and that it is not repeated.
        std::function<void(PhysicsHarness&, Zone&, Rigidbody&)> act;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"destroyed", [](PhysicsHarness&, Zone&, Rigidbody& m) { Destroy(m.gameObject()); }, {"exit Mover"}},
        {"collider disabled", [](PhysicsHarness&, Zone&, Rigidbody& m) {
             m.gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
         }, {"exit Mover"}},
        {"object deactivated", [](PhysicsHarness&, Zone&, Rigidbody& m) { m.gameObject().SetActive(false); },
         {"exit Mover"}},
        {"parent deactivated", [](PhysicsHarness& h, Zone&, Rigidbody& m) {
             // The holder stands where the mover does, so changing the parent does not shift it
             // and only the deactivation can end the pair.
             GameObject& holder = h.Object("Holder", {0, 0, 0});
             m.transform().SetParent(&holder.transform());
             holder.SetActive(false);
         }, {"exit Mover"}},
        {"the volume itself switched off", [](PhysicsHarness&, Zone& z, Rigidbody&) { z.box->SetEnabled(false); },
         {"exit Mover"}},
        // Its behaviours are off with it: nobody is told.
        {"the volume's object deactivated", [](PhysicsHarness&, Zone& z, Rigidbody&) {
             // The log sits on the same object as the box, unlike the case above, where only the
             // collider goes off and the log still listens.
             z.box->gameObject().SetActive(false);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsHarness h;
        Zone zone = MakeZone(h, "Zone", {0, 0, 0});
        Rigidbody& mover = h.FloatingBall("Mover", {0, 0, 0});
        h.Frames(1);
        ASSERT_EQ(zone.log->Take(), (Events{"enter Mover"}));
        c.act(h, zone, mover);
        h.Frames(3);
        EXPECT_EQ(zone.log->Take(), c.expected);
    }
}

// Runs its action on every enter it hears.
class OnEnter : public Behaviour {
public:
    // Must be set before the first enter arrives, as calling an empty std::function throws.
    std::function<void(Collider&)> action;
    void OnTriggerEnter(Collider& c) override { action(c); }
};

TEST(Triggers, ACallThatSwitchesTheOtherOffEndsItsPairsBeforeLaterVolumesHearOfIt) {
    PhysicsHarness h;
    Zone first = MakeZone(h, "First", {0, 0, 0});
    Zone second = MakeZone(h, "Second", {0.5f, 0, 0});
    // Both zones overlap the mover in the same step, and First, made earlier, is told first. Its
    // log was added before this behaviour, so it has written the enter by the time the mover is
    // switched off.
    first.box->gameObject().AddComponent<OnEnter>().action = [](Collider& c) { c.gameObject().SetActive(false); };
    h.FloatingBall("Mover", {0.25f, 0, 0});
    h.Frames(2);
    EXPECT_EQ(first.log->Take(), (Events{"enter Mover", "exit Mover"}));
    EXPECT_EQ(second.log->Take(), (Events{}));  // it never saw the mover arrive, so nor leave
}

TEST(Triggers, ComeBackWithANewEnterAfterBeingSwitchedOnAgain) {
    PhysicsHarness h;
    Zone zone = MakeZone(h, "Zone", {0, 0, 0});
    Rigidbody& mover = h.FloatingBall("Mover", {0, 0, 0});
    h.Frames(1);
    auto* ball = mover.gameObject().GetComponent<SphereCollider>();
    // Off and on again between two steps, so the collider looks the same at both. The pair must
    // still end and start anew; comparing only the state at each step would give a plain stay
    // here.
    ball->SetEnabled(false);
    ball->SetEnabled(true);
    h.Frames(2);
    EXPECT_EQ(zone.log->Take(), (Events{"enter Mover", "exit Mover", "enter Mover", "stay Mover"}));
}

TEST(Triggers, AColliderOnAChildOfABodyReportsThatBodyAndItsOwnBodyIsNeverReported) {
    PhysicsHarness h;
    Zone zone = MakeZone(h, "Zone", {0, 0, 0});
    Rigidbody& hero = h.FloatingBall("Hero", {6, 0, 0});
    GameObject& hand = h.Object("Hand", {6, 0, 1.5f}, &hero.transform());  // 1.5 ahead of him
    hand.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    // The hero's own alert volume overlaps his body and hand: neither is reported to it.
    GameObject& alert = h.Object("Alert", {6, 0, 0}, &hero.transform());
    auto& alertBall = alert.AddComponent<SphereCollider>();
    // Large enough to overlap the hand, whose near face is 1.25 away, yet small enough to stay out
    // of the zone later: with the hero at z = -2.5 it ends at -1.1, short of the zone's face at
    // -1. The hand then spans -1.25 to -0.75 and is in.
    alertBall.radius = 1.4f;
    alertBall.isTrigger = true;
    auto& alertLog = alert.AddComponent<TriggerLog>();

    hero.transform().SetPosition({0, 0, -2.5f});  // the hand reaches the zone; body and alert stay out
    h.Frames(1);
    EXPECT_EQ(zone.log->Take(), (Events{"enter Hand"}));
    Collider* reported = hand.GetComponent<BoxCollider>();
    // The hand has no body of its own, so it belongs to the one on its parent, while the name
    // reported is still the hand's.
    EXPECT_EQ(reported->attachedRigidbody(), &hero);
    EXPECT_EQ(alertLog.Take(), (Events{}));
}

TEST(Triggers, OverlappingVolumesEachReportAndTheStaticLevelNeverReportsToItself) {
    PhysicsHarness h;
    Zone a = MakeZone(h, "A", {0, 0, 0});
    // B spans x = 0.5 to 2.5 and so overlaps A as well; two triggers of the static level give each
    // other no calls. The mover, from 0.45 to 1.05, is in both, and at -0.5 only in A.
    Zone b = MakeZone(h, "B", {1.5f, 0, 0});
    h.StaticBox("Ground", {0, -1, 0}, {20, 1, 20});  // overlaps both zones: no calls for that
    Rigidbody& mover = h.FloatingBall("Mover", {0.75f, 0, 0}, 0.3f);
    h.Frames(1);
    EXPECT_EQ(a.log->Take(), (Events{"enter Mover"}));
    EXPECT_EQ(b.log->Take(), (Events{"enter Mover"}));
    mover.transform().SetPosition({-0.5f, 0, 0});
    h.Frames(1);
    EXPECT_EQ(a.log->Take(), (Events{"stay Mover"}));
    EXPECT_EQ(b.log->Take(), (Events{"exit Mover"}));
}

TEST(Triggers, TwoTriggersOnBodiesReportEachOther) {
    PhysicsHarness h;
    Rigidbody& sword = h.FloatingBall("Sword", {0, 0, 0});
    sword.gameObject().GetComponent<SphereCollider>()->isTrigger = true;
    auto& swordLog = sword.gameObject().AddComponent<TriggerLog>();
    // The centres are 0.8 apart and the radii add up to 1, so the two overlap. Unlike two static
    // zones, they are on different bodies, and each hears the other.
    Rigidbody& weapon = h.FloatingBall("Weapon", {0.8f, 0, 0});
    weapon.gameObject().GetComponent<SphereCollider>()->isTrigger = true;
    auto& weaponLog = weapon.gameObject().AddComponent<TriggerLog>();
    h.Frames(1);
    EXPECT_EQ(swordLog.Take(), (Events{"enter Weapon"}));
    EXPECT_EQ(weaponLog.Take(), (Events{"enter Sword"}));
}

TEST(Triggers, IgnoredLayerPairsNeitherCollideNorTrigger) {
    PhysicsHarness h;
    constexpr int kPlayer = 10, kGround = 8, kTrigger = 12;
    Physics::IgnoreLayerCollision(kPlayer, kTrigger, true);
    // Asked with the layers the other way round: the setting holds for the pair, not for an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kTrigger, kPlayer));
    Zone zone = MakeZone(h, "Zone", {0, 0, 0});
    zone.box->gameObject().layer = kTrigger;
    h.StaticBox("Ground", {0, -10, 0}, {20, 1, 20}, kGround);
    Rigidbody& mover = h.FloatingBall("Mover", {0, 0, 0});
    mover.gameObject().layer = kPlayer;
    h.Frames(1);
    EXPECT_TRUE(zone.log->Take().empty());

    // With the pair back on, the zone sees it; with player and ground apart, it falls through.
    Physics::IgnoreLayerCollision(kPlayer, kTrigger, false);
    Physics::IgnoreLayerCollision(kPlayer, kGround, true);
    mover.useGravity = true;
    h.Frames(1);
    EXPECT_EQ(zone.log->Take(), (Events{"enter Mover"}));
    h.Frames(150);
    // Resting on the ground, the ball would stop at y = -9. Below -12 it has passed the underside
    // at -10.5 as well.
    EXPECT_LT(mover.position().y, -12.0f);
}

TEST(Triggers, AStaticZoneSeesABodyThatStartsMovingAfterStandingStillAndOneThatStaysStill) {
    PhysicsHarness h;
    Zone zone = MakeZone(h, "Zone", {0, 0, 0});
    Rigidbody& mover = h.FloatingBall("Mover", {4, 0, 0});
    h.Frames(50);
    EXPECT_TRUE(zone.log->Take().empty());

    mover.SetVelocity({-40, 0, 0});  // 0.8 a step: touching from the fourth step
    // Three steps take the centre from 4 to 1.6, which leaves the near side at 1.1, just short of
    // the zone's face at 1. The fourth takes it to 0.8.
    h.Frames(3);
    EXPECT_TRUE(zone.log->Take().empty());
    h.Frames(1);
    EXPECT_EQ(zone.log->Take(), (Events{"enter Mover"}));

    // Standing still inside, it is still held every step.
    mover.SetVelocity({0, 0, 0});
    h.Frames(40);
    const Events held = zone.log->Take();
    // The total and the count of stays are both checked, so a stray exit and new enter among the
    // 40 frames would show.
    EXPECT_EQ(held.size(), 40u);
    EXPECT_EQ(std::count(held.begin(), held.end(), "stay Mover"), 40);
    mover.SetVelocity({40, 0, 0});  // from 0.8 to 1.6: clear of the zone at once
    h.Frames(3);
    EXPECT_EQ(zone.log->Take(), (Events{"exit Mover"}));
}

TEST(Triggers, ScriptChangesToTheStaticLevelReachTheNextStep) {
    // A still body with a trigger ball of its own, and a static zone beside it: whatever a script
    // does to the level, the next step sees it, and undoing it is seen too.
    struct Case {
        const char* what;
        // Called twice with one frame after each: first with undo false to make the change, then
        // with true to take it back.
        std::function<void(PhysicsHarness&, Zone&, BoxCollider& wall, bool undo)> act;
        // What each log holds after both steps, without the stays. The mover's solid ball is
        // listed before its trigger ball, in the order they were made.
        Events zoneHears, ballHears;
    };
    const std::vector<Case> cases = {
        {"the zone teleported onto the body",
         [](PhysicsHarness&, Zone& z, BoxCollider&, bool undo) {
             z.box->transform().SetPosition(undo ? Vector3(10, 0, 0) : Vector3(0, 0, 0));
         }, {"enter Mover", "enter Reach", "exit Mover", "exit Reach"}, {"enter Zone", "exit Zone"}},
        {"the zone's parent moved",
         [](PhysicsHarness&, Zone& z, BoxCollider&, bool undo) {
             // The zone's own local position stays as it was. It stands at x = 10 under a holder
             // at the origin, so moving the holder to -10 brings it onto the body.
             z.box->transform().parent()->SetPosition(undo ? Vector3(0, 0, 0) : Vector3(-10, 0, 0));
         }, {"enter Mover", "enter Reach", "exit Mover", "exit Reach"}, {"enter Zone", "exit Zone"}},
        {"the wall teleported into the ball",
         [](PhysicsHarness&, Zone&, BoxCollider& w, bool undo) {
             // The wall's near face comes to z = 1, inside the trigger ball's 1.2 but outside the
             // solid ball's 0.5. Growing the wall to 18 along z, as the next case does, puts that
             // face at 10 - 9 = 1 too.
             w.transform().SetPosition(undo ? Vector3(0, 0, 10) : Vector3(0, 0, 1.5f));
         }, {}, {"enter Wall", "exit Wall"}},
        {"the wall grown into the ball",
         [](PhysicsHarness&, Zone&, BoxCollider& w, bool undo) { w.size = undo ? Vector3(1) : Vector3(1, 1, 18); },
         {}, {"enter Wall", "exit Wall"}},
        {"the zone switched off and on",
         [](PhysicsHarness&, Zone& z, BoxCollider&, bool undo) {
             // Moved and switched off before the same step, so the zone is first met when it is
             // switched on again: one enter and no exit.
             z.box->transform().SetPosition({0, 0, 0});
             z.box->SetEnabled(undo);
         }, {"enter Mover", "enter Reach"}, {"enter Zone"}},
        {"the wall switched off and on while in the ball",
         [](PhysicsHarness&, Zone&, BoxCollider& w, bool undo) {
             w.transform().SetPosition({0, 0, 1.5f});
             w.SetEnabled(undo);
         }, {}, {"enter Wall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsHarness h;
        GameObject& holder = h.Object("Holder", {0, 0, 0});
        Zone zone = MakeZone(h, "Zone", {10, 0, 0});
        zone.box->transform().SetParent(&holder.transform());
        BoxCollider& wall = h.StaticBox("Wall", {0, 0, 10}, {1, 1, 1});
        Rigidbody& mover = h.FloatingBall("Mover", {0, 0, 0});
        GameObject& reach = h.Object("Reach", {0, 0, 0}, &mover.transform());
        auto& ball = reach.AddComponent<SphereCollider>();
        ball.radius = 1.2f;
        ball.isTrigger = true;
        auto& ballLog = reach.AddComponent<TriggerLog>();
        h.Frames(3);
        ASSERT_TRUE(zone.log->Take().empty());
        ASSERT_TRUE(ballLog.Take().empty());

        c.act(h, zone, wall, false);
        h.Frames(1);
        c.act(h, zone, wall, true);
        h.Frames(1);
        auto noStays = [](Events e) {
            // rfind from position 0 can match only at the very start, which makes this a prefix
            // test.
            std::erase_if(e, [](const std::string& s) { return s.rfind("stay", 0) == 0; });
            return e;
        };
        EXPECT_EQ(noStays(zone.log->Take()), c.zoneHears);
        EXPECT_EQ(noStays(ballLog.Take()), c.ballHears);
    }
}

TEST(Triggers, AColliderMovedUnderABodyBecomesPartOfItAndMovedOutIsTheLevelAgain) {
    PhysicsHarness h;
    Rigidbody& cart = h.FloatingBall("Cart", {0, 0, 0});
    GameObject& reach = h.Object("Reach", {0, 0, 0}, &cart.transform());
    auto& ball = reach.AddComponent<SphereCollider>();
    ball.radius = 2;
    ball.isTrigger = true;
    auto& log = reach.AddComponent<TriggerLog>();
    BoxCollider& crate = h.StaticBox("Crate", {0, 0, 1.5f}, {0.5f, 0.5f, 0.5f});
    h.Frames(2);
    EXPECT_EQ(log.Take(), (Events{"enter Crate", "stay Crate"}));

    // Its own body's colliders are never reported to the cart's volume.
    crate.transform().SetParent(&cart.transform());
    // Neither the crate nor the cart has moved; the pair ends because they now share a body. The
    // second frame shows that no new enter follows.
    h.Frames(2);
    EXPECT_EQ(log.Take(), (Events{"exit Crate"}));
    EXPECT_EQ(crate.attachedRigidbody(), &cart);
    // Without a parent the crate is static again, and the overlap that was there all along counts
    // as a new one.
    crate.transform().SetParent(nullptr);
    h.Frames(1);
    EXPECT_EQ(log.Take(), (Events{"enter Crate"}));
}
