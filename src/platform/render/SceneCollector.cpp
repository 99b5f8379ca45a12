#include "platform/render/SceneCollector.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/JointPoser.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Rig.hpp"

namespace {
glm::mat4 LocalMatrix(const Transform& t, const Quaternion& rotation) {
    return glm::scale(glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(rotation), t.localScale());
}

// The world box of a shape's local box (half extents `h`) under `model`.
void WorldBounds(const glm::mat4& model, const Vector3& h, Vector3& lo, Vector3& hi) {
    lo = Vector3(1e30f);
    hi = Vector3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        const Vector3 w = Vector3(model * glm::vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}
}  // namespace

void SceneCollector::Collect(const Scene& scene, FrameContents& out) const {
    out = FrameContents{};
    for (const Transform* root : scene.roots())
        if (root->gameObject().activeSelf()) Walk(*root, glm::mat4(1), nullptr, out);
}

void SceneCollector::Walk(const Transform& t, const glm::mat4& parent, const JointPoser* poser,
                          FrameContents& out) const {
    const GameObject& go = t.gameObject();
    const Quaternion rotation = poser ? t.localRotation() * poser->Rotation(go.name) : t.localRotation();
    const glm::mat4 world = parent * LocalMatrix(t, rotation);

    std::optional<JointPoser> ownPoser;
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
            const bool sized = PrimitiveMesh::DependsOnSize(mr->primitive);
            const glm::mat4 model = sized ? world : glm::scale(world, mr->size);
            const Vector3 half = sized ? mr->size * 0.5f : Vector3(0.5f);
            // Bounds every corner of the shape's box, however it is turned and stretched.
            const float radius = glm::length(Vector3(model[0])) * half.x + glm::length(Vector3(model[1])) * half.y +
                                 glm::length(Vector3(model[2])) * half.z;
            DrawItem item{MeshKey::For(mr->primitive, mr->size), model, mr->color, go.layer, radius};
            (mr->color.a < 1.0f ? out.transparent : out.opaque).push_back(item);
            if (mr->castShadow && !poser) {
                Vector3 lo, hi;
                WorldBounds(model, sized ? mr->size * 0.5f : Vector3(0.5f), lo, hi);
                AddShadow((lo + hi) * 0.5f, (hi.x - lo.x) * 0.6f, (hi.z - lo.z) * 0.6f, lo.y, go.layer, out);
            }
        } else if (auto* rig = dynamic_cast<const Rig*>(c.get())) {
            ownPoser.emplace(go);
            if (rig->shadowRadius > 0) {
                const float r = rig->shadowRadius * std::max(t.lossyScale().x, t.lossyScale().z);
                const Vector3 feet = Vector3(world[3]);
                AddShadow(feet, r, r, feet.y, go.layer, out);
            }
        } else if (auto* light = dynamic_cast<const Light*>(c.get())) {
            if (!out.light) out.light = light;
        } else if (auto* settings = dynamic_cast<const RenderSettings*>(c.get())) {
            if (!out.settings) out.settings = settings;
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
            if (ps->isPlaying()) {
                out.particles.push_back(ps);
                out.particleLayers.push_back(go.layer);
            }
        }
    }
    const JointPoser* childPoser = ownPoser ? &*ownPoser : poser;
    for (const Transform* child : t.children())
        if (child->gameObject().activeSelf()) Walk(*child, world, childPoser, out);
}

void SceneCollector::AddShadow(const Vector3& centre, float radiusX, float radiusZ, float lowestY, int layer,
                               FrameContents& out) const {
    float ground = lowestY;
    if (probe_) {
        // Probe from the caster's own height, so a jumping hero's shadow stays on the floor.
        if (auto y = probe_(Vector3{centre.x, std::max(centre.y, lowestY) + 0.05f, centre.z})) ground = *y;
        else return;
    }
    out.shadows.push_back({centre, radiusX, radiusZ, ground, layer});
}
