#include <gtest/gtest.h>

#include <random>

#include "platform/physics/ShapeGeometry.hpp"

// A capsule with an end inside a box meets it without the full segment test: that test finds
// the distance 0 too, give or take a round-off far below the slack, for boxes flat or long,
// small or level-sized, and ends deep inside or on a face.
TEST(ShapeGeometry, ASegmentWithAnEndInsideABoxIsAtDistanceZero) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const Vector3 halves[] = {{0.25f, 0.8f, 0.25f}, {0.06f, 0.06f, 0.52f}, {40, 0.5f, 40}, {1e-3f, 2, 2}};
    for (const Vector3& half : halves)
        for (int n = 0; n < 2000; ++n) {
            Vector3 p{unit(rng) * half.x, unit(rng) * half.y, unit(rng) * half.z};
            if (n % 4 == 0) p.x = half.x;  // on a face
            const Vector3 q = p + Vector3(unit(rng), unit(rng), unit(rng)) * (2.0f + glm::length(half));
            EXPECT_LE(SegmentBoxDistanceSq(p, q, half), 1e-9f) << "box " << half.x << " " << half.y << " " << half.z;
            EXPECT_LE(SegmentBoxDistanceSq(q, p, half), 1e-9f);
        }
}
