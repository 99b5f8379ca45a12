#include "platform/render/WorldPass.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Frustum.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Shaders.hpp"

namespace {
glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

bool WorldPass::Init(bool gles, std::string& error) {
    lit_ = ShaderProgram::Build(shaders::kMeshVertex, shaders::kMeshFragment, gles, error);
    if (!lit_.valid()) return false;
    shadow_ = ShaderProgram::Build(shaders::kShadowVertex, shaders::kShadowFragment, gles, error);
    if (!shadow_.valid()) return false;
    instances_ = MakeBuffer();
    return true;
}

void WorldPass::Upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void WorldPass::SetLighting(const FrameContents& frame, const CameraView& view) {
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lit_.Uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    // Without a light the scene is lit from above and a little in front, so shapes still read.
    Vector3 dir = Normalized(Vector3{0.3f, -1.0f, 0.5f});
    Vector3 lightColor{0.9f, 0.87f, 0.8f};
    if (frame.light) {
        dir = frame.light->transform().forward();
        const Color& c = frame.light->color;
        lightColor = Vector3{c.r, c.g, c.b} * frame.light->intensity;
    }
    glUniform3fv(lit_.Uniform("uLightDirection"), 1, glm::value_ptr(dir));
    glUniform3fv(lit_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    const RenderSettings defaults;
    const RenderSettings& s = frame.settings ? *frame.settings : defaults;
    glUniform3f(lit_.Uniform("uAmbient"), s.ambientColor.r, s.ambientColor.g, s.ambientColor.b);
    glUniform3f(lit_.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    glUniform2f(lit_.Uniform("uFogRange"), s.fogStart, s.fog && view.fog ? s.fogEnd : s.fogStart);
}

void WorldPass::Draw(const FrameContents& frame, const CameraView& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes turn counter-clockwise seen from outside; the view's Z flip makes that clockwise in GL.
    glFrontFace(GL_CW);
    SetLighting(frame, view);

    const Frustum frustum(view.viewProjection);
    auto visible = [&](const DrawItem& d) {
        return view.cullingMask.Contains(d.layer) && frustum.Sees(Vector3(d.model[3]), d.radius);
    };
    std::vector<const DrawItem*> solid;
    solid.reserve(frame.opaque.size());
    for (const DrawItem& item : frame.opaque)
        if (visible(item)) solid.push_back(&item);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatched(solid);

    DrawShadows(frame, view);

    std::vector<const DrawItem*> seeThrough;
    for (const DrawItem& item : frame.transparent)
        if (visible(item)) seeThrough.push_back(&item);
    auto distance = [&](const DrawItem* d) { return glm::dot(Vector3(d->model[3]) - view.position, view.forward); };
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [&](const DrawItem* a, const DrawItem* b) { return distance(a) > distance(b); });
    if (seeThrough.empty()) return;
    lit_.Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    scratch_.clear();
    for (const DrawItem* d : seeThrough) scratch_.push_back({d->model, ToVec4(d->color)});
    Upload(scratch_);
    // Far to near, one at a time, so each blends over what lies behind it.
    for (size_t i = 0; i < seeThrough.size(); ++i) meshes_.Get(seeThrough[i]->mesh).DrawInstances(instances_.get(), i, 1);
    glDepthMask(GL_TRUE);
}

void WorldPass::DrawBatched(const std::vector<const DrawItem*>& items) {
    if (items.empty()) return;
    std::vector<const DrawItem*> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
    scratch_.clear();
    for (const DrawItem* d : sorted) scratch_.push_back({d->model, ToVec4(d->color)});
    Upload(scratch_);
    size_t start = 0;
    for (size_t i = 1; i <= sorted.size(); ++i) {
        if (i < sorted.size() && sorted[i]->mesh == sorted[start]->mesh) continue;
        meshes_.Get(sorted[start]->mesh).DrawInstances(instances_.get(), start, i - start);
        start = i;
    }
}

void WorldPass::DrawShadows(const FrameContents& frame, const CameraView& view) {
    scratch_.clear();
    for (const ShadowItem& s : frame.shadows) {
        if (!view.cullingMask.Contains(s.layer)) continue;
        const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), {s.centre.x, s.groundY + 0.02f, s.centre.z}),
                                       {s.radiusX * 2, 1, s.radiusZ * 2});
        // Fainter as the caster rises above the ground.
        const float fade = Clamp01(1.0f - (s.centre.y - s.groundY) * 0.25f);
        scratch_.push_back({m, {0.02f, 0.03f, 0.03f, 0.5f * fade}});
    }
    if (scratch_.empty()) return;
    Upload(scratch_);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    meshes_.Get(MeshKey::For(PrimitiveType::Plane, {})).DrawInstances(instances_.get(), 0, scratch_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}
