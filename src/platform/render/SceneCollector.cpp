#include "platform/render/SceneCollector.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Registry.hpp"
#include "platform/render/Glow.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/PropVariety.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Rig.hpp"
#include "platform/render/Surface.hpp"

namespace {
// A glow lights the shapes within twice its width, at its full strength near its flame.
constexpr float kLampReachPerSize = 2.0f;
constexpr float kLampStrength = 1.2f;
// The world box of a shape's local box (half extents `h`) under `model`.
void WorldBounds(const glm::mat4& model, const Vector3& h, Vector3& lo, Vector3& hi) {
    // The box starts inside out, so the first corner replaces both ends.
    lo = Vector3(1e30f);
    hi = Vector3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: i = 5 is +x, -y, +z.
        const Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vector3 w = Vector3(model * glm::vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}
}  // namespace

void SceneCollector::Collect(const Scene& scene, FrameContents& out) const {
    out = FrameContents{};
    matrices_.NewFrame();
    // A rig's joints already hold their pose (the animation system writes it).
    rigRoots_.clear();
    Registry<Rig>::ForEachIn(scene, [&](const Rig& rig) {
        const Transform& t = rig.transform();
        rigRoots_.push_back(&t);
        out.rigs.push_back(&rig);
        if (rig.shadowRadius > 0) {
            const float r = rig.shadowRadius * std::max(t.lossyScale().x, t.lossyScale().z);
            const Vector3 feet = Vector3(matrices_.Of(t)[3]);
            AddShadow(feet, r, r, feet.y, rig.gameObject().layer, out);
        }
    });
    std::sort(rigRoots_.begin(), rigRoots_.end());
    Registry<MeshRenderer>::ForEachIn(scene, [&](const MeshRenderer& mr) {
        if (!InSkin(mr)) AddShape(mr, out);
    });
    Registry<Light>::ForEachIn(scene, [&](const Light& light) {
        if (!out.light) out.light = &light;
    });
    // The first glow is the lamp that lights the shapes round it.
    bool lamp = false;
    Registry<Glow>::ForEachIn(scene, [&](const Glow& g) {
        if (lamp) return;
        lamp = true;
        out.lampPosition = g.transform().position();
        out.lampColor = Vector3{g.color.r, g.color.g, g.color.b} * (g.intensity * kLampStrength);
        out.lampReach = g.size * kLampReachPerSize;
    });
    Registry<RenderSettings>::ForEachIn(scene, [&](const RenderSettings& settings) {
        if (!out.settings) out.settings = &settings;
    });
    Registry<ParticleSystem>::ForEachIn(scene, [&](const ParticleSystem& ps) {
        if (!ps.isPlaying()) return;
        out.particles.push_back(&ps);
        out.particleLayers.push_back(ps.gameObject().layer);
    });
}

void SceneCollector::AddShape(const MeshRenderer& mr, FrameContents& out) const {
    const Transform& t = mr.transform();
    const int layer = mr.gameObject().layer;
    const glm::mat4 world = matrices_.Of(t);
    const bool sized = PrimitiveMesh::DependsOnSize(mr.primitive);
    glm::mat4 model = sized ? world : glm::scale(world, mr.size);
    const Vector3 half = sized ? mr.size * 0.5f : Vector3(0.5f);
    const Vector3 extents{glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))};
    // Bounds every corner of the shape's box, however it is turned and stretched.
    float radius = extents.x * half.x + extents.y * half.y + extents.z * half.z;
    Color color{mr.color.r, mr.color.g, mr.color.b, mr.color.a * mr.fade};
    const bool inRig = InRig(t);
    if (!inRig && PropVariety::Varies(mr.primitive)) {
        const PropVariety::Look look = PropVariety::For(mr.primitive, model, color);
        model = look.model;
        color = look.color;
        radius *= look.grow;
    }
    // The mini-map's marks and the characters' parts stay plain.
    const bool plain = inRig || layer == minimapLayer_;
    const Surface surface = plain ? Surface::Plain : SurfaceOf::Shape(mr.primitive, mr.color, extents);
    const bool foot = !plain && !sized && SurfaceOf::ShadedAtFoot(mr.primitive);
    DrawItem item{MeshKey::For(mr.primitive, mr.size), model, color, layer, radius,
                  {static_cast<float>(surface), foot ? 1.0f : 0.0f}};
    if (mr.color.a < 1.0f) out.transparent.push_back(item);
    else (color.a < 1.0f ? out.faded : out.opaque).push_back(item);
    if (mr.castShadow && !inRig) {
        Vector3 lo, hi;
        WorldBounds(model, half, lo, hi);
        AddShadow((lo + hi) * 0.5f, (hi.x - lo.x) * 0.6f, (hi.z - lo.z) * 0.6f, lo.y, layer, out);
    }
}

bool SceneCollector::InSkin(const MeshRenderer& mr) const {
    // The skin is made of the shapes below a rig's "Body" on the body's own layer (a marker for
    // the mini-map on its layer is not).
    for (const Transform* t = &mr.transform(); t->parent(); t = t->parent())
        if (t->gameObject().name == "Body" && std::binary_search(rigRoots_.begin(), rigRoots_.end(), t->parent()))
            return mr.gameObject().layer == t->gameObject().layer;
    return false;
}

bool SceneCollector::InRig(const Transform& t) const {
    // The walk starts at the parent, so a shape on the rig's own object does not count as inside
    // it.
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (std::binary_search(rigRoots_.begin(), rigRoots_.end(), p)) return true;
    return false;
}

void SceneCollector::AddShadow(const Vector3& centre, float radiusX, float radiusZ, float lowestY, int layer,
                               FrameContents& out) const {
    // Used as it stands without a probe. With one, a probe that finds no ground drops the shadow
    // altogether.
    float ground = lowestY;
    if (probe_) {
        // Probe from the caster's own height, so a jumping hero's shadow stays on the floor.
        if (auto y = probe_(Vector3{centre.x, std::max(centre.y, lowestY) + 0.05f, centre.z})) ground = *y;
        else return;
    }
    out.shadows.push_back({centre, radiusX, radiusZ, ground, layer});
}
