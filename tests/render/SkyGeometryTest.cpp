// The view's sky covers every part of the picture above the far water's plain fog, and leaves
// the far water well below the horizon to the view's clear, however the camera is turned.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/SkyGeometry.hpp"

namespace {
// Whether the picture point `p` (-1..1) lies in one of the view's sky triangles.
bool Covered(const SkyGeometry::ViewCorners& view, const glm::mat4& viewProjection, glm::vec2 p) {
    auto onScreen = [&](const SkyGeometry::Vertex& v) {
        const glm::vec4 clip = viewProjection * glm::vec4(v.x, v.y, v.z, 0);
        return glm::vec2(clip) / clip.w;
    };
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    const int skyCorners = view.count - 6;  // the moon's square comes last
    for (int i = 0; i + 3 <= skyCorners; i += 3) {
        const glm::vec2 a = onScreen(view.corners[i]), b = onScreen(view.corners[i + 1]), c = onScreen(view.corners[i + 2]);
        const float ab = side(a, b, p), bc = side(b, c, p), ca = side(c, a, p);
        const float eps = 1e-4f;
        if ((ab >= -eps && bc >= -eps && ca >= -eps) || (ab <= eps && bc <= eps && ca <= eps)) return true;
    }
    return false;
}
}  // namespace

TEST(SkyGeometry, TheViewsSkyReachesJustBelowTheHorizonWhereverTheCameraLooks) {
    struct Case {
        const char* name;
        float pitch, roll;  // degrees: down is negative
        bool seesSky;
    };
    const Case cases[] = {{"level", 0, 0, true},         {"a little down", -20, 0, true},
                          {"up at the moon", 25, 0, true}, {"leaning sideways", -10, 30, true},
                          {"at its feet", -80, 0, false}};
    const Vector3 eye{3, 4, -10};
    const glm::mat4 projection = glm::perspective(glm::radians(70.0f), 16.0f / 9.0f, 0.3f, 150.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float pitch = glm::radians(c.pitch), roll = glm::radians(c.roll);
        const Vector3 forward{0.3f * std::cos(pitch), std::sin(pitch), std::cos(pitch)};
        const Vector3 up = glm::rotate(glm::mat4(1), roll, glm::normalize(forward)) * glm::vec4(0, 1, 0, 0);
        const glm::mat4 viewProjection = projection * glm::lookAt(eye, eye + forward, up);
        const glm::mat4 inverse = glm::inverse(viewProjection);
        const SkyGeometry::ViewCorners view = SkyGeometry::ForView(inverse, eye, {0, 0.24f, 0.97f}, {1, 0, 0}, {0, 1, 0});
        ASSERT_GE(view.count, 6);
        EXPECT_EQ((view.count - 6) % 3, 0);
        int shown = 0;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                const glm::vec2 p{-1 + 0.05f * static_cast<float>(i), -1 + 0.05f * static_cast<float>(j)};
                const glm::vec4 far = inverse * glm::vec4(p, 1, 1);
                const Vector3 ray = Vector3(far) / far.w - eye;
                const float elevation = ray.y / glm::length(ray);
                // The sky's program paints the plain fog from 0.004 below the horizon down.
                if (elevation >= -0.004f) {
                    EXPECT_TRUE(Covered(view, viewProjection, p)) << p.x << " " << p.y;
                } else if (elevation < -0.03f) {
                    EXPECT_FALSE(Covered(view, viewProjection, p)) << p.x << " " << p.y;
                }
                shown += elevation >= 0;
            }
        EXPECT_EQ(shown > 0, c.seesSky);
    }
}
