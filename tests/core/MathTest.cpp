/*
 * Pins down the conventions of the math and random helpers: rotation order and signs, angle
 * ranges, clamped steps and repeatable random numbers.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"

namespace {
// Compares each component within eps, since rotations leave small rounding errors.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Maths, YawNinetyFacesPlusXAndPositivePitchLooksDown) {
    ExpectVec(Euler(0, 90, 0) * Vec3::forward, {1, 0, 0});
    ExpectVec(Euler(0, -90, 0) * Vec3::forward, {-1, 0, 0});
    // Pitch 30 gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
    ExpectVec(Euler(30, 0, 0) * Vec3::forward, {0, -0.5f, 0.8660254f});
    // Yaw last: a pitched-down look turned to +X still looks down.
    ExpectVec(Euler(30, 90, 0) * Vec3::forward, {0.8660254f, -0.5f, 0});
    // Roll first: rolling does not move the forward axis.
    ExpectVec(Euler(0, 0, 45) * Vec3::forward, {0, 0, 1});
}

TEST(Maths, EulerAnglesRoundTripInto0To360) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -20, -30}, {80, 170, 5}, {0, 359, 0}, {45, 270, 90}};
    for (const Vector3& e : cases) {
        const Vector3 back = EulerAngles(Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The same rotation, whichever angles name it.
        EXPECT_LT(AngleBetween(Euler(back), Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
        // Negative angles come back wrapped, so -10 returns as 350; fmod turns 0 + 360 back into
        // 0.
        ExpectVec(back, {std::fmod(e.x + 360, 360), std::fmod(e.y + 360, 360), std::fmod(e.z + 360, 360)}, 0.01f);
    }
}

TEST(Maths, LookRotationKeepsWorldUp) {
    // The direction need not have unit length; the result is compared with its normalized form.
    const Quaternion q = LookRotation({3, 2, 4});
    ExpectVec(q * Vec3::forward, Normalized({3, 2, 4}));
    EXPECT_NEAR((q * Vec3::right).y, 0.0f, 1e-5f);  // no roll: the right axis stays level
    EXPECT_GT((q * Vec3::up).y, 0.0f);
    ExpectVec(LookRotation({0, 0, 1}) * Vec3::up, {0, 1, 0});
}

TEST(Maths, MoveTowardsNeverOvershoots) {
    ExpectVec(MoveTowards(Vector3{0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectVec(MoveTowards(Vector3{0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    // Works downwards too: the distance is 1 and the step 3, so it lands on 4 and not 2.
    EXPECT_FLOAT_EQ(MoveTowards(5.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(Atan2Deg(1, 0), 90.0f);
    // The short way round passes through 0, giving 20 instead of -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
}

TEST(Random, RangeExcludesItsTopAndRepeatsForASeed) {
    Random::Seed(7);
    std::vector<int> first;
    bool seen[4] = {};
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(1, 4);
        // These bounds are asserted because v indexes seen below; slot 0 stays unused.
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen[v] = true;
        first.push_back(v);
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
    // Seeding again with the same value must replay the same 200 draws.
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(1, 4), first[static_cast<size_t>(i)]);
    // An empty range returns its lower bound, although the top is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
