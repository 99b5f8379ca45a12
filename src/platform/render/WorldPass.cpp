#include "platform/render/WorldPass.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Frustum.hpp"
#include "platform/render/MeshDetail.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SceneLight.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/render/SurfaceTexture.hpp"
#include "platform/core/Time.hpp"

namespace {
glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
// A shape whose bounding sphere is smaller than this on screen covers no pixel centre worth drawing.
constexpr float kSmallestRadiusPixels = 0.5f;
// The radius of a sphere's or a capsule's round part in the world (its facets wrap round it),
// the widest where it is stretched; 0 for other shapes.
float RoundRadius(const DrawItem& item) {
    const float x = glm::length(Vector3(item.model[0])), y = glm::length(Vector3(item.model[1]));
    const float z = glm::length(Vector3(item.model[2]));
    if (item.mesh.type == PrimitiveType::Sphere) return 0.5f * std::max({x, y, z});
    // A capsule's mesh is built at its size: the model only turns and scales it.
    if (item.mesh.type == PrimitiveType::Capsule) return 0.5f * std::max(item.mesh.size.x * x, item.mesh.size.z * z);
    return 0;
}
}  // namespace

bool WorldPass::Init(bool gles, std::string& error) {
    lit_ = ShaderProgram::Build(shaders::kMeshVertex, shaders::kMeshFragment, gles, error);
    if (!lit_.valid()) return false;
    uniforms_ = {lit_.Uniform("uViewProjection"), lit_.Uniform("uCameraPosition"), lit_.Uniform("uLightDirection"),
                 lit_.Uniform("uLightColor"),     lit_.Uniform("uAmbient"),        lit_.Uniform("uFogColor"),
                 lit_.Uniform("uFog"),            lit_.Uniform("uShadow"),         lit_.Uniform("uLampPosition"),
                 lit_.Uniform("uLampColor"),      lit_.Uniform("uLampReach"),      lit_.Uniform("uSheenColor"),
                 lit_.Uniform("uDrift")};
    lit_.Use();
    glUniform1i(lit_.Uniform("uSurfaces"), kSurfaceUnit);
    surfaces_ = SurfaceTexture::Build();
    instances_ = MakeBuffer();
    return true;
}

// Replaces the buffer's contents from the start, so draws must be issued before the next upload.
// Storage only grows, at least doubling: with room for 100, 120 instances make it 200 and 500 make
// it 500.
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
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(view.position));
    const SceneLight light = SceneLight::Of(frame, view);
    glUniform3fv(uniforms_.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(uniforms_.lightColor, 1, glm::value_ptr(light.color));
    // The water's sheen is the light glancing off it.
    glUniform3fv(uniforms_.sheenColor, 1, glm::value_ptr(light.color * 0.3f));
    glUniform3fv(uniforms_.lampPosition, 1, glm::value_ptr(frame.lampPosition));
    glUniform3fv(uniforms_.lampColor, 1, glm::value_ptr(frame.lampColor));
    glUniform1f(uniforms_.lampReach, 1 / (frame.lampReach * frame.lampReach));
    // The water's sheen drifts slowly with the wind.
    const float t = static_cast<float>(Time::unscaledTime());
    glUniform2f(uniforms_.drift, std::fmod(t * 0.01f, 1.0f), std::fmod(t * 0.006f, 1.0f));
    BindSurfaces();
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(light.ambient));
    glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(light.fogColor));
    fog_ = light.fog;
    SetShadowMode(false);
}

void WorldPass::BindSurfaces() {
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_.get());
    glActiveTexture(GL_TEXTURE0);
}

void WorldPass::SetShadowMode(bool on) {
    glUniform1f(uniforms_.shadow, on ? 1.0f : 0.0f);
    const glm::vec2 fog = on ? glm::vec2(0) : fog_;
    glUniform2f(uniforms_.fog, fog.x, fog.y);
}

void WorldPass::Gather(const FrameContents& frame, const std::vector<DrawItem>& items, const CameraView& view,
                       std::vector<Drawn>& out) {
    out.clear();
    const Frustum frustum(view.viewProjection);
    // Past the fog's end a shape is one flat colour: its facets cannot show, only its outline.
    const RenderSettings defaults;
    const RenderSettings& s = frame.settings ? *frame.settings : defaults;
    const float fogged = s.fog && view.fog && !view.orthographic ? s.fogEnd : std::numeric_limits<float>::max();
    for (const DrawItem& item : items) {
        const Vector3 centre(item.model[3]);
        if (!view.cullingMask.Contains(item.layer) || !frustum.Sees(centre, item.radius)) continue;
        const float depth = glm::dot(centre - view.position, view.forward);
        int detail = MeshDetail::kFull;
        if (view.orthographic || depth > item.radius) {
            const float pixelsPerUnit = view.pixelScale / (view.orthographic ? 1.0f : depth);
            const float pixels = item.radius * pixelsPerUnit;
            if (pixels < kSmallestRadiusPixels) continue;
            if (MeshDetail::CanThin(meshes_.Get(item.mesh).triangleCount())) {
                if (glm::length(centre - view.position) - item.radius > fogged) detail = MeshDetail::kCoarsest;
                else if (const float round = RoundRadius(item); round > 0)
                    detail = MeshDetail::ForRoundBody(item.mesh.type, round * pixelsPerUnit);
                else detail = MeshDetail::ForScreenRadius(pixels);
            }
        }
        out.push_back({&item, item.mesh.At(detail), depth});
    }
}

void WorldPass::SetSolidFaces() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes turn counter-clockwise seen from outside; the view's Z flip makes that clockwise in GL.
    glFrontFace(GL_CW);
}

void WorldPass::DrawSolid(const FrameContents& frame, const CameraView& view) {
    SetSolidFaces();
    SetLighting(frame, view);
    Gather(frame, frame.opaque, view, drawn_);
    // Each mesh's shapes nearest first, and the meshes in the order of their nearest shape: what
    // is drawn first hides what lies behind it, whose pixels then cost no shading.
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) {
        if (!(a.mesh == b.mesh)) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    std::vector<std::pair<float, size_t>> runs;
    for (size_t i = 0; i < drawn_.size(); ++i)
        if (i == 0 || !(drawn_[i].mesh == drawn_[i - 1].mesh)) runs.push_back({drawn_[i].depth, i});
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Drawn> ordered;
    ordered.reserve(drawn_.size());
    for (const auto& [depth, start] : runs) {
        size_t end = start + 1;
        while (end < drawn_.size() && drawn_[end].mesh == drawn_[start].mesh) ++end;
        ordered.insert(ordered.end(), drawn_.begin() + static_cast<std::ptrdiff_t>(start),
                       drawn_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(ordered);
}

void WorldPass::DrawOverlays(const FrameContents& frame, const CameraView& view) {
    // Shadows and see-through shapes share one program and one set of draw states.
    SetLighting(frame, view);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(frame, view);
    Gather(frame, frame.transparent, view, drawn_);
    // Far to near, so each blends over what lies behind it.
    std::stable_sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    DrawRuns(drawn_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldPass::DrawFaded(const FrameContents& frame, const CameraView& view) {
    Gather(frame, frame.faded, view, drawn_);
    if (drawn_.empty()) return;
    // Once their depth is laid the order no longer decides what shows, so each mesh's shapes
    // go together: one draw per mesh in each of the two passes.
    std::sort(drawn_.begin(), drawn_.end(), [](const Drawn& a, const Drawn& b) {
        if (!(a.mesh == b.mesh)) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    SetLighting(frame, view);
    SetSolidFaces();
    // First the depth of their nearest surface alone...
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    DrawRuns(drawn_);
    // ...then their colour only where it is that surface, over what lies behind, in the states
    // of the see-through shapes.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawRuns(drawn_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldPass::FillBackground(const Color& color) {
    // The shadow mode draws the colour as it is; with no view transform the sheet's corners are
    // the viewport's, at the far end of its depths.
    lit_.Use();
    BindSurfaces();
    const glm::mat4 identity(1);
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    SetShadowMode(true);
    glm::mat4 corners(0);
    corners[0][0] = 2;  // the plane's x across the viewport
    corners[2][1] = 2;  // its z up the viewport, so the sheet faces the camera
    corners[3] = {0, 0, kBackgroundDepth, 1};
    scratch_.assign(1, {corners, ToVec4(color)});
    // In the same draw states as the solid shapes.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    SetSolidFaces();
    Upload(scratch_);
    DrawMesh(MeshKey::For(PrimitiveType::Plane, {}), 0, 1);
}

void WorldPass::DrawRuns(const std::vector<Drawn>& list, bool uploaded) {
    if (list.empty()) return;
    if (!batching_) {
        for (const Drawn& d : list) {
            scratch_.assign(1, {d.item->model, ToVec4(d.item->color), d.item->surface});
            Upload(scratch_);
            DrawMesh(d.mesh, 0, 1);
        }
        return;
    }
    // One upload of every instance; then one draw per run of neighbours on the same mesh. GL
    // draws the instances of a draw in order, so the runs keep the list's order.
    if (!uploaded) {
        scratch_.clear();
        for (const Drawn& d : list) scratch_.push_back({d.item->model, ToVec4(d.item->color), d.item->surface});
        Upload(scratch_);
    }
    size_t start = 0;
    for (size_t i = 1; i <= list.size(); ++i) {
        if (i < list.size() && list[i].mesh == list[start].mesh) continue;
        DrawMesh(list[start].mesh, start, i - start);
        start = i;
    }
}

// Expects the instances uploaded and the program bound. `first` counts instances in the latest
// upload.
void WorldPass::DrawMesh(const MeshKey& key, size_t first, size_t count) {
    const GpuMesh& mesh = meshes_.Get(key);
    mesh.DrawInstances(instances_.get(), first, count);
    ++stats_.drawCalls;
    stats_.instances += count;
    stats_.triangles += mesh.triangleCount() * count;
}

void WorldPass::DrawShadows(const FrameContents& frame, const CameraView& view) {
    const Frustum frustum(view.viewProjection);
    scratch_.clear();
    for (const ShadowItem& s : frame.shadows) {
        if (!view.cullingMask.Contains(s.layer)) continue;
        const Vector3 onGround{s.centre.x, s.groundY + 0.02f, s.centre.z};
        if (!frustum.Sees(onGround, std::max(s.radiusX, s.radiusZ))) continue;
        const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), onGround), {s.radiusX * 2, 1, s.radiusZ * 2});
        // Fainter as the caster rises above the ground.
        const float fade = Clamp01(1.0f - (s.centre.y - s.groundY) * 0.25f);
        scratch_.push_back({m, {0.02f, 0.03f, 0.03f, 0.5f * fade}});
    }
    if (scratch_.empty()) return;
    SetShadowMode(true);
    const MeshKey plane = MeshKey::For(PrimitiveType::Plane, {});
    if (batching_) {
        Upload(scratch_);
        DrawMesh(plane, 0, scratch_.size());
    } else {
        const std::vector<MeshInstance> all = scratch_;
        for (const MeshInstance& one : all) {
            scratch_.assign(1, one);
            Upload(scratch_);
            DrawMesh(plane, 0, 1);
        }
    }
    SetShadowMode(false);
}
