// The captive girl's pose in the lose cut-scene, in the real Level1 with her real animator: she
// shrinks from the brute with her hands up, her head above her body and clear of her arms.
#include "Level1Fixture.hpp"

namespace {
// The shortest distance from a point to a segment.
float ToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}
}  // namespace

TEST_F(Level1Test, InTheLoseCutSceneTheGirlKeepsHerHeadAboveHerBodyAndClearOfHerArms) {
    RunOutOfTime();
    Seconds(0.5f);
    const std::string girl = "GirlCage/Girl/Body/Spine/";
    ASSERT_EQ(Obj("GirlCage/Girl").GetComponent<Animator>()->currentStateName(), "Lose");
    // Her face is a sphere of radius 0.12, her forearms capsules of radius 0.04 and length 0.26,
    // her bodice a box 0.38 tall: sampled over a whole beat of the cower.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const Vector3 face = Obj(girl + "Head/Face").transform().position();
        const Vector3 bodiceTop = Obj(girl + "Bodice").transform().TransformPoint({0, 0.19f, 0});
        EXPECT_GT(face.y - bodiceTop.y, 0.12f) << "frame " << frame;
        for (const char* arm : {"ShoulderL/ElbowL/ForearmL", "ShoulderR/ElbowR/ForearmR"}) {
            const Transform& forearm = Obj(girl + arm).transform();
            const float gap = ToSegment(face, forearm.TransformPoint({0, 0.09f, 0}), forearm.TransformPoint({0, -0.09f, 0}));
            EXPECT_GT(gap, 0.16f) << arm << " at frame " << frame;
        }
    }
}
