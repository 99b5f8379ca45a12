#include "platform/render/OccluderFade.hpp"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Registry.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/Rig.hpp"

namespace {
// Seconds to turn see-through, and to come back.
constexpr float kFadeOut = 0.2f, kFadeIn = 0.4f;
// How wide the line of sight is (about the hero's half width), and how much of its end by the
// hero is left out, so the ground he stands on and the gate he strikes stay solid.
constexpr float kSightRadius = 0.25f, kNearHero = 0.45f;
// A shape this close to the camera would fill a good part of the screen, in the way or not.
constexpr float kNearCamera = 2.0f;
// The stick sits in the screen's lower left and the buttons in its lower right (as fractions of
// the screen): a shape whose middle is nearer the camera than the hero by kAheadOfHero and that
// reaches over them hides the ground under the player's thumbs.
constexpr float kControlsTop = 0.4f, kStickRight = 0.25f, kButtonsLeft = 0.62f, kAheadOfHero = 1.5f;

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float t = Clamp01(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f));
    return glm::length(p - (a + ab * t));
}

// Whether the segment a..b (in the box's own space) passes through the box of half extents `h`.
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& h) {
    float enter = 0, leave = 1;
    const Vector3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool Inside(const Vector3& p, const Vector3& h) {
    return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
}
}  // namespace

void OccluderFade::Update(const Scene& scene, float alpha) {
    // Frames that are not drawn (a headless run draws only its screenshots) still count.
    const double now = Time::unscaledTime();
    const float dt = lastTime_ < 0 ? 1e3f : static_cast<float>(now - lastTime_);
    lastTime_ = now;
    matrices_.NewFrame();
    rigRoots_.clear();
    const Transform* hero = nullptr;
    Registry<Rig>::ForEachIn(scene, [&](const Rig& rig) {
        rigRoots_.push_back(&rig.transform());
        if (!hero && rig.gameObject().tag == "Player") hero = &rig.transform();
    });
    std::sort(rigRoots_.begin(), rigRoots_.end());
    const Camera* camera = Camera::main();
    const bool looking = hero && camera && &camera->gameObject().scene() == &scene;

    // Lines of sight from the camera to the hero's hips, chest and head.
    Vector3 eye{0}, mid{0}, ahead{0};
    float heroDepth = 0;
    Rect screen{};
    std::array<Vector3, 3> ends{};
    if (looking) {
        eye = camera->transform().position();
        const Vector3 feet = hero->position();
        const float height = hero->lossyScale().y;
        const std::array<float, 3> heights{0.7f, 1.2f, 1.65f};
        for (size_t i = 0; i < ends.size(); ++i) {
            const Vector3 target = feet + Vector3{0, heights[i] * height, 0};
            const Vector3 toEye = eye - target;
            const float len = glm::length(toEye);
            ends[i] = len > kNearHero ? target + toEye * (kNearHero / len) : target;
        }
        mid = ends[1];
        ahead = camera->transform().forward();
        heroDepth = glm::dot(feet - eye, ahead);
        screen = camera->pixelRect();
    }
    // Whether a shape well in front of the hero reaches over the stick (the screen's lower left)
    // or the buttons (its lower right), by the corners of its box on screen.
    auto overControls = [&](const glm::mat4& model, const Vector3& half) {
        if (glm::dot(Vector3(model[3]) - eye, ahead) > heroDepth - kAheadOfHero) return false;
        Vector3 lo{1e30f}, hi{-1e30f};
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
            const Vector3 p = camera->WorldToScreenPoint(Vector3(model * glm::vec4(corner, 1)));
            if (p.z <= 0.1f) return false;
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const bool low = lo.y < screen.y + screen.height * kControlsTop;
        return low && (lo.x < screen.x + screen.width * kStickRight || hi.x > screen.x + screen.width * kButtonsLeft);
    };
    const int ground = LayerFromName("Ground"), water = LayerFromName("Water"), map = LayerFromName("Minimap");

    Registry<MeshRenderer>::ForEachIn(scene, [&](MeshRenderer& mr) {
        float target = 1;
        const int layer = mr.gameObject().layer;
        if (looking && layer != ground && layer != water && layer != map && camera->cullingMask.Contains(layer)) {
            const Transform& t = mr.transform();
            const bool sized = PrimitiveMesh::DependsOnSize(mr.primitive);
            const glm::mat4 model = sized ? matrices_.Of(t) : glm::scale(matrices_.Of(t), mr.size);
            const Vector3 half = sized ? mr.size * 0.5f : Vector3(0.5f);
            const Vector3 centre{model[3]};
            const float radius = glm::length(Vector3(model[0])) * half.x + glm::length(Vector3(model[1])) * half.y +
                                 glm::length(Vector3(model[2])) * half.z;
            // Most shapes are nowhere near the line of sight: a sphere test rules them out cheaply.
            const float thinnest = std::min({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                             glm::length(Vector3(model[2]))});
            if (thinnest > 1e-5f && DistanceToSegment(centre, eye, mid) < radius + kNearCamera + 0.5f && !InRig(t)) {
                const glm::mat4 toLocal = glm::inverse(model);
                auto local = [&](const Vector3& p) { return Vector3(toLocal * glm::vec4(p, 1)); };
                Vector3 grown = half, nearCamera = half;
                for (int i = 0; i < 3; ++i) {
                    const float unit = glm::length(Vector3(model[i]));
                    grown[i] += kSightRadius / unit;
                    nearCamera[i] += kNearCamera / unit;
                }
                const Vector3 eyeLocal = local(eye);
                // A shape the hero stands in (a bog, a puddle) is his ground, not in the way.
                const bool underHero = Inside(local(hero->position() + Vector3{0, 0.05f, 0}), half);
                bool blocks = Inside(eyeLocal, nearCamera);
                for (const Vector3& end : ends) blocks = blocks || SegmentHitsBox(eyeLocal, local(end), grown);
                if (blocks && !underHero) target = alpha;
            }
            if (target == 1 && thinnest > 1e-5f && overControls(model, half) && !InRig(t)) target = alpha;
        }
        const float rate = dt / (target < mr.fade ? kFadeOut : kFadeIn);
        mr.fade = MoveTowards(mr.fade, target, rate * (1 - alpha));
    });
}

bool OccluderFade::InRig(const Transform& t) const {
    for (const Transform* p = &t; p; p = p->parent())
        if (std::binary_search(rigRoots_.begin(), rigRoots_.end(), p)) return true;
    return false;
}
