/*
 * Puts the static Physics queries to small scenes built by PhysicsHarness and compares the answers
 * with distances worked out by hand. The capsule and ray tests are tables of cases over one fixed
 * scene, and each case sets Physics::queriesHitTriggers before it asks, because that switch is
 * static and would otherwise carry over from the case before. The overlap test runs no frame, so
 * what it changes must show in the next query without a physics step. The bounds test asks a
 * collider directly.
 */
#include <gtest/gtest.h>

#include "PhysicsHarness.hpp"

namespace {
constexpr int kGround = 8, kBlock = 9, kTrigger = 12;
}

TEST(Queries, CheckCapsuleHonoursLayerMasksTheTriggerSettingAndTheTrueShape) {
    PhysicsHarness h;
    h.StaticBox("Ground", {0, -0.5f, 0}, {10, 1, 10}, kGround);  // top at y = 0
    h.StaticBox("Block", {20, 0.5f, 0}, {2, 1, 2}, kBlock);
    BoxCollider& zone = h.StaticBox("Zone", {-20, 1, 0}, {4, 2, 4}, kTrigger);
    zone.isTrigger = true;
    // Turned by 45 degrees, the box has its corners on the x and z axes, and its bounding box
    // reaches 1.414 each way. The capsule at an offset of (1.9, 1.9) is 0.69 from that bounding
    // box, within its radius of 1, but 2.69 - 1 = 1.69 from the slanted face. Only a test against
    // the true shape answers no there.
    BoxCollider& turned = h.StaticBox("Turned", {0, 0, 40}, {2, 2, 2}, kBlock);
    turned.transform().SetRotation(Euler(0, 45, 0));
    h.Frames(1);

    const LayerMask ground = LayerMask::Of(kGround), block = LayerMask::Of(kBlock), trig = LayerMask::Of(kTrigger);
    struct Case {
        const char* what;
        Vector3 bottom;  // the capsule runs from here to one unit above, radius 1
        LayerMask mask;
        bool hitTriggers;
        bool expected;
    };
    const Case cases[] = {
        {"0.9 above the ground", {0, 0.9f, 0}, ground, true, true},
        {"1.1 above the ground", {0, 1.1f, 0}, ground, true, false},
        {"on the ground, asking for blocks", {0, 0.5f, 0}, block, true, false},
        {"on the block", {20, 1.5f, 0}, block, true, true},
        {"on the block, asking for ground", {20, 1.5f, 0}, ground, true, false},
        {"in the trigger zone", {-20, 1, 0}, trig, true, true},
        {"in the trigger zone, triggers not counted", {-20, 1, 0}, trig, false, false},
        // Inside the turned box's bounding box, past its slanted face.
        {"by the corner of a turned box", {1.9f, 0, 41.9f}, block, true, false},
        {"against the face of a turned box", {1.3f, 0, 40}, block, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics::queriesHitTriggers = c.hitTriggers;
        EXPECT_EQ(Physics::CheckCapsule(c.bottom, c.bottom + Vector3(0, 1, 0), 1.0f, c.mask), c.expected);
    }
}

TEST(Queries, SkipCollidersThatAreSwitchedOffOrDestroyedAndSeeMovesAtOnce) {
    PhysicsHarness h;
    BoxCollider& a = h.StaticBox("A", {0, 0, 0}, {1, 1, 1});
    BoxCollider& b = h.StaticBox("B", {0.5f, 0, 0}, {1, 1, 1});
    // The sphere reaches 0.6 from the origin: A surrounds its centre and B spans x = 0 to 1, so
    // both overlap it at first. The names are compared as a list, so their order counts too.
    auto names = [] {
        std::vector<std::string> out;
        for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 0.6f)) out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    a.SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"B"}));
    b.transform().SetPosition({5, 0, 0});  // no step in between
    EXPECT_TRUE(names().empty());
    // Back in the sphere's reach before it is destroyed, so an empty answer afterwards can only
    // come from the destruction and not from the distance.
    b.transform().SetPosition({0, 0, 0});
    Destroy(b.gameObject());
    EXPECT_TRUE(names().empty());
}

TEST(Queries, BoundsFollowScaleCentreAndDirection) {
    PhysicsHarness h;
    GameObject& go = h.Object("Pole", {1, 2, 3});
    go.transform().SetLocalScale({2, 3, 2});
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.radius = 0.5f;
    capsule.height = 2;
    capsule.direction = 2;  // along z: radius scaled by the larger of x and y, length by z
    const Bounds b = capsule.bounds();
    // The centre offset is scaled before it is added to the position: 2 + 1 * 3 = 5.
    EXPECT_NEAR(b.center.y, 5.0f, 1e-5f);
    // Across the axis the larger scale wins in both directions, 0.5 * 3 = 1.5, even though x
    // itself is scaled by 2.
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
    // The height counts from tip to tip, caps included: 2 * 2 = 4, half of which is 2, with no
    // radius added.
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
}

TEST(Queries, RaycastFindsTheNearestColliderTheMaskAndTriggerSettingAllow) {
    PhysicsHarness h;
    constexpr int kEnemy = 11, kProps = 15;
    h.StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, kGround);  // top at y = 0
    h.StaticBox("Zone", {3, 1, 0}, {1, 1, 1}, kTrigger).isTrigger = true;  // near face at x = 2.5
    h.FloatingBall("Ball", {5, 1, 0});                                       // near side at x = 4.5
    h.StaticBox("Block", {10, 1, 0}, {2, 2, 2}, kBlock);                     // near face at x = 9
    // One body of two colliders on different layers: a shield box in front of its ball.
    GameObject& guard = h.Object("Guard", {20, 1, 0});
    guard.layer = kEnemy;
    guard.AddComponent<Rigidbody>().useGravity = false;
    guard.AddComponent<SphereCollider>().radius = 0.5f;  // near side at x = 19.5
    // The position is in world space even under a parent, so the shield stands 2 in front of the
    // guard. It has no body of its own; the masks in the cases below must go by each collider's
    // own layer, not by the layer of the body's object.
    GameObject& shield = h.Object("Shield", {18, 1, 0}, &guard.transform());
    shield.layer = kProps;
    shield.AddComponent<BoxCollider>().size = {0.2f, 2, 2};  // near face at x = 17.9
    h.Frames(1);

    const Vector3 along(1, 0, 0);
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        bool hitTriggers;
        const char* expected;  // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    // Distances are in world units whatever the length of the direction: (0, -3, 0) from y = 1
    // meets the ground at 1, not at a third. The origin of 12 for the guard gives 19.5 - 12 = 7.5
    // for the ball and 17.9 - 12 = 5.9 for the shield.
    const Case cases[] = {
        {"the trigger in front", {0, 1, 0}, along, 100, LayerMask::All(), true, "Zone", 2.5f, {-1, 0, 0}},
        {"triggers not counted", {0, 1, 0}, along, 100, LayerMask::All(), false, "Ball", 4.5f, {-1, 0, 0}},
        {"the ball past its reach", {0, 1, 0}, along, 4.4f, LayerMask::All(), false, nullptr, 0, {}},
        {"the ball just within reach", {0, 1, 0}, along, 4.6f, LayerMask::All(), false, "Ball", 4.5f, {-1, 0, 0}},
        {"only blocks", {0, 1, 0}, along, 100, LayerMask::Of(kBlock), true, "Block", 9, {-1, 0, 0}},
        {"down onto the ground, unnormalised", {0, 1, 0}, {0, -3, 0}, 5, LayerMask::Of(kGround), true, "Ground", 1,
         {0, 1, 0}},
        {"ground asked for, ray above it", {0, 1, 0}, along, 100, LayerMask::Of(kGround), true, nullptr, 0, {}},
        {"a body's collider behind its shield", {12, 1, 0}, along, 100, LayerMask::Of(kEnemy), true, "Guard", 7.5f,
         {-1, 0, 0}},
        {"the shield itself", {12, 1, 0}, along, 100, LayerMask::Of(kProps), true, "Shield", 5.9f, {-1, 0, 0}},
        {"no direction", {0, 1, 0}, {0, 0, 0}, 100, LayerMask::All(), true, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics::queriesHitTriggers = c.hitTriggers;
        RaycastHit hit;
        const bool struck = Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask);
        ASSERT_EQ(struck, c.expected != nullptr);
        // A miss leaves nothing to compare. It also keeps the case without a direction away from
        // the normalize below, which has no meaning for a zero vector.
        if (!struck) continue;
        EXPECT_EQ(hit.collider->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f);
    }
}
