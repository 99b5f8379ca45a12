/*
 * Checks how rigid bodies answer to forces, constraints, resting contact and scripted moves, and
 * how time settings govern the number of physics steps. Each test builds its own small world in a
 * harness, runs whole frames and compares positions and velocities. At the normal settings one
 * frame is one step of 0.02 s, so 150 frames make 3 s. Expected values follow from that step,
 * which is why frame counts and limits have to change together.
 */
#include <gtest/gtest.h>

#include "PhysicsHarness.hpp"

TEST(Bodies, ForceActsForOneStepImpulseAndVelocityChangeAtOnce) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one 0.02 s step, pushed with 10 along x
    };
    // Force and Acceleration act over the step of 0.02 s, while the other two apply in full. Only
    // Force and Impulse divide by the mass. For mass 4, Force gives 10 / 4 * 0.02 = 0.05 and
    // Impulse gives 10 / 4 = 2.5.
    const Case cases[] = {
        {ForceMode::Force, 1, 0.2f},           {ForceMode::Force, 4, 0.05f},
        {ForceMode::Impulse, 1, 10},           {ForceMode::Impulse, 4, 2.5f},
        {ForceMode::VelocityChange, 1, 10},    {ForceMode::VelocityChange, 4, 10},
        {ForceMode::Acceleration, 1, 0.2f},    {ForceMode::Acceleration, 4, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", mass " << c.mass);
        PhysicsHarness h;
        Rigidbody& body = h.FloatingBall("Body", {0, 5, 0}, 0.5f, c.mass);
        body.angularDrag = 0;
        h.Frames(1);
        body.AddForce({10, 0, 0}, c.mode);
        h.Frames(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
        // Nothing is left over for the next step.
        h.Frames(1);
        // A force that was not cleared after its step would have doubled the speed by now.
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
    }
}

TEST(Bodies, FrozenRotationHoldsUnderAnOffCentrePushThatTurnsAFreeBody) {
    PhysicsHarness h;
    // Builds two crates that differ only in their constraint, ten units apart so that they cannot
    // touch.
    auto makeCrate = [&h](const char* name, float x, RigidbodyConstraints c) -> Rigidbody& {
        GameObject& go = h.Object(name, {x, 5, 0});
        go.AddComponent<BoxCollider>();
        auto& rb = go.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.constraints = c;
        return rb;
    };
    Rigidbody& free = makeCrate("Free", 0, RigidbodyConstraints::None);
    Rigidbody& frozen = makeCrate("Frozen", 10, RigidbodyConstraints::FreezeRotation);
    const Quaternion start = frozen.rotation();
    h.Frames(1);
    // The offset (0.5, 0.5, 0) crossed with the push (0, 0, 5) gives a turning impulse of (2.5,
    // -2.5, 0), enough to spin the free crate.
    for (Rigidbody* rb : {&free, &frozen}) rb->AddForceAtPosition({0, 0, 5}, rb->position() + Vector3(0.5f, 0.5f, 0), ForceMode::Impulse);
    h.Frames(10);
    EXPECT_GT(AngleBetween(free.rotation(), start), 5.0f);
    EXPECT_EQ(frozen.rotation(), start);
    EXPECT_EQ(frozen.angularVelocity(), Vector3(0));
    EXPECT_NEAR(frozen.velocity().z, 5.0f, 1e-4f);  // it still moves
}

TEST(Bodies, FrozenPositionAxesStayPutEvenWhenTheVelocityIsSet) {
    PhysicsHarness h;
    Rigidbody& body = h.FloatingBall("Body", {0, 5, 0});
    body.useGravity = true;
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    h.Frames(1);
    // Both gravity and the upward speed of 3 act on the frozen axis and must have no effect. Along
    // x, 20 steps of 0.02 s at speed 1 make 0.4 units.
    body.SetVelocity({1, 3, 0});
    h.Frames(20);
    EXPECT_FLOAT_EQ(body.position().y, 5.0f);
    EXPECT_NEAR(body.position().x, 0.4f, 1e-3f);
}

TEST(Bodies, ACapsuleRestsOnABox) {
    PhysicsHarness h;
    h.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});  // top face at y = 0
    GameObject& hero = h.Object("Hero", {0, 3, 0});
    auto& rb = hero.AddComponent<Rigidbody>();
    rb.mass = 70;
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    auto& capsule = hero.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};  // the object's origin at his feet
    // A free fall from 3 units takes about 0.8 s, so 3 s leave ample time to land and settle.
    h.Frames(150);
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(capsule.bounds().min().y, 0.0f, 0.05f);

    // A jump: an upward impulse of 28 on 70 kg gives 0.4 units per second.
    rb.AddForce({0, 28, 0}, ForceMode::Impulse);
    // Read without running a frame, because an impulse changes the velocity at the call itself.
    EXPECT_NEAR(rb.velocity().y, 0.4f, 1e-3f);
}

TEST(Bodies, AFloorMovedByAScriptCatchesWhatFallsOnItsNewPlace) {
    PhysicsHarness h;
    BoxCollider& floor = h.StaticBox("Floor", {30, -0.5f, 0}, {4, 1, 4});  // far off to the side
    Rigidbody& ball = h.FloatingBall("Ball", {0, 2, 0});
    ball.useGravity = true;
    // After 0.1 s the ball has fallen only about 0.05 units, so the floor arrives well before it
    // does.
    h.Frames(5);
    floor.transform().SetPosition({0, -0.5f, 0});  // slid under the falling ball
    h.Frames(100);
    // The ball's radius above the floor's top face at y = 0.
    EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
}

TEST(Bodies, AColliderOnAChildCarriesTheBodyAndAScriptWriteTeleportsIt) {
    PhysicsHarness h;
    h.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& cart = h.Object("Cart", {0, 4, 0});
    auto& rb = cart.AddComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    GameObject& wheel = h.Object("Wheel", {0, 3, 0}, &cart.transform());  // one unit below the cart
    wheel.AddComponent<SphereCollider>().radius = 0.5f;
    h.Frames(150);
    // The wheel's radius of 0.5 plus the one unit between wheel and cart. The cart has no collider
    // of its own, so only the child can hold it up.
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.05f);  // resting on the wheel

    cart.transform().SetPosition({5, 10, 0});
    h.Frames(1);
    EXPECT_NEAR(cart.transform().position().x, 5.0f, 1e-4f);
    // One step of gravity takes off about 0.004 units. A body still held at its old place would be
    // near 1.5.
    EXPECT_GT(cart.transform().position().y, 9.9f);
    EXPECT_NEAR(wheel.transform().position().y, cart.transform().position().y - 1, 1e-4f);
}

TEST(Stepping, TimeScaleZeroRunsNoStepAndAShortFixedStepRunsSeveralPerFrame) {
    PhysicsHarness h;
    // The zone is centred on the body and reaches 2 units each way, so the short fall in this test
    // never leaves it.
    BoxCollider& zone = h.StaticBox("Zone", {0, 0, 0}, {4, 4, 4});
    zone.isTrigger = true;
    auto& log = zone.gameObject().AddComponent<TriggerLog>();
    Rigidbody& body = h.FloatingBall("Body", {0, 0, 0});
    body.useGravity = true;
    h.Frames(1);
    // Empties the log, so that the events of entering the zone are not counted later.
    log.Take();

    Time::SetTimeScale(0);
    const Vector3 before = body.position();
    const int64_t steps = h.world.stepCount();
    h.Frames(5);
    EXPECT_EQ(h.world.stepCount(), steps);
    EXPECT_EQ(body.position(), before);
    EXPECT_TRUE(log.Take().empty());

    Time::SetTimeScale(1);
    struct Case {
        float fixedStep;
        size_t staysPerFrame;
    };
    // One frame covers 0.02 s of game time, so a step of 0.004 s fits five times and brings five
    // stay events. The last case returns to 0.02 to show that the finer step leaves no steps
    // owing.
    for (Case c : {Case{0.02f, 1}, Case{0.004f, 5}, Case{0.02f, 1}}) {
        SCOPED_TRACE(c.fixedStep);
        Time::SetFixedDeltaTime(c.fixedStep);
        // The stay time adds up over the steps, so it starts from zero in each case.
        log.stayTime = 0;
        const int64_t at = h.world.stepCount();
        h.Frames(1);
        EXPECT_EQ(h.world.stepCount() - at, static_cast<int64_t>(c.staysPerFrame));
        EXPECT_EQ(log.Take().size(), c.staysPerFrame);
        EXPECT_NEAR(log.stayTime, 0.02f, 1e-5f);  // the same game time, cut finer
    }
}
