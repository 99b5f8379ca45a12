#include <gtest/gtest.h>

#include <cstring>

#include "platform/animation/AnimationClip.hpp"

namespace {
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// The turns a track works out once give the very rotation the angles give when turned afresh:
// interpolated keys, keys sharing one, two or all angles (signed zeros too), and the ends held.
TEST(JointTrack, TurnsWorkedOutOnceAreTheBitsOfTheAnglesTurnedAfresh) {
    const std::vector<std::vector<JointKey>> tracks = {
        {{0, {20, 0, -4}}, {0.5f, {24, 0, 5}}, {1, {20, 0, -4}}},
        {{0, {-20, 0, 0}}, {1, {-20, 0, 0}}},
        {{0, {10, 20, 0}}, {1, {10, 20, 30}}},
        {{0.2f, {-0.0f, 90, 0}}, {0.6f, {0.0f, 90, -0.0f}}, {0.9f, {35, 90, 0}}},
        {{0, {0, 0, 0}}, {0.5f, {0, 360, 0}}, {1, {10, 360, 0}}},
        {{0.3f, {12, -7, 3}}},
    };
    for (size_t n = 0; n < tracks.size(); ++n) {
        const std::vector<JointKey>& keys = tracks[n];
        const JointTrack track("Joint", keys);
        for (float t = 0; t <= 1.0f; t += 1.0f / 64) {
            Vector3 e = keys.front().euler;
            if (t > keys.front().time) e = keys.back().euler;
            for (size_t i = 1; i < keys.size(); ++i)
                if (t > keys[i - 1].time && t <= keys[i].time) {
                    const float f = (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
                    e = Lerp(keys[i - 1].euler, keys[i].euler, f);
                    break;
                }
            EXPECT_TRUE(SameBits(track.At(t), Euler(e))) << "track " << n << " at " << t;
        }
    }
}
