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
    EXPECT_NEAR(b.center.y, 5.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
}
