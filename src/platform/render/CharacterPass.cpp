#include "platform/render/CharacterPass.hpp"

#include <algorithm>
#include <cstddef>
#include <random>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/render/Frustum.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Rig.hpp"
#include "platform/render/SceneLight.hpp"
#include "platform/render/SkinGpuMesh.hpp"
#include "platform/render/WorldPass.hpp"

namespace {
// A skin is lit per vertex, smoothly across its faces, with a faint rim of light on its outline
// so a character stands off the dark ground behind it; a palette entry of alpha 0 glows as it is.
const char* const kSkinVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in uvec4 aRefs;  // first and second joint, first and second colour
layout(location = 3) in vec2 aMix;    // how much of the second joint, of the second colour
uniform highp sampler2D uPoses;
uniform int uFirstRow;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;
out vec3 vAway;
const int kPalette = 16;
vec3 Place(int joint, int row, vec4 p) {
    int x = kPalette + joint * 3;
    return vec3(dot(texelFetch(uPoses, ivec2(x, row), 0), p), dot(texelFetch(uPoses, ivec2(x + 1, row), 0), p),
                dot(texelFetch(uPoses, ivec2(x + 2, row), 0), p));
}
void main() {
    int row = uFirstRow + gl_InstanceID;
    int j0 = int(aRefs.x), j1 = int(aRefs.y);
    vec3 world = mix(Place(j0, row, vec4(aPosition, 1.0)), Place(j1, row, vec4(aPosition, 1.0)), aMix.x);
    vec3 n = mix(Place(j0, row, vec4(aNormal, 0.0)), Place(j1, row, vec4(aNormal, 0.0)), aMix.x);
    n = n / max(length(n), 1e-6);
    vec4 c = mix(texelFetch(uPoses, ivec2(int(aRefs.z), row), 0), texelFetch(uPoses, ivec2(int(aRefs.w), row), 0), aMix.y);
    vec3 toCamera = uCameraPosition - world;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.8 + 0.2 * n.y;
    float rim = 1.0 - max(dot(n, toCamera / max(length(toCamera), 1e-6)), 0.0);
    vec3 lit = c.rgb * (uAmbient * sky + uLightColor * (diffuse + 0.45 * rim * rim * rim));
    vColor = mix(c.rgb, lit, c.a);
    vAway = -toCamera;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kSkinFragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
in vec3 vAway;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float fog = clamp(length(vAway) * uFog.x + uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor, uFogColor, fog), 1.0);
}
)";

// Below this radius on screen, in pixels, a character is drawn with its coarse skin.
constexpr float kCoarseBelowPixels = 45;
// Where a character's middle stands above its feet, and how far round it its skin may reach.
constexpr float kMiddleHeight = 0.9f, kReach = 1.6f;

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}
}  // namespace

bool CharacterPass::Init(bool gles, std::string& error) {
    program_ = ShaderProgram::Build(kSkinVertex, kSkinFragment, gles, error);
    if (!program_.valid()) return false;
    uniforms_ = {program_.Uniform("uViewProjection"), program_.Uniform("uCameraPosition"),
                 program_.Uniform("uLightDirection"), program_.Uniform("uLightColor"),
                 program_.Uniform("uAmbient"),        program_.Uniform("uFogColor"),
                 program_.Uniform("uFog"),            program_.Uniform("uFirstRow"),
                 program_.Uniform("uPoses")};
    poses_ = MakeTexture();
    return true;
}

int CharacterPass::VariantOf(const std::string& name, int count) {
    if (count <= 1) return 0;
    std::seed_seq seed(name.begin(), name.end());
    std::minstd_rand stream(seed);
    return static_cast<int>(stream() % static_cast<unsigned>(count));
}

CharacterPass::Kind& CharacterPass::KindFor(uint64_t key, const BodyNodes& body, const CharacterLook* look) {
    auto it = kinds_.find(key);
    if (it != kinds_.end()) return it->second;
    Kind& kind = kinds_[key];
    kind.drawing = CharacterKind::Build(body, look);
    kind.fine = std::make_unique<SkinGpuMesh>(kind.drawing.fine);
    kind.coarse = std::make_unique<SkinGpuMesh>(kind.drawing.coarse);
    return kind;
}

void CharacterPass::Prepare(const FrameContents& frame) {
    rows_.clear();
    posed_.clear();
    const CharacterLooks& looks = CharacterLooks::Shared();
    for (const Rig* rig : frame.rigs) {
        const Transform* body = rig->transform().Find("Body");
        if (!body) continue;
        body_.Collect(*body);
        const GameObject& root = rig->gameObject();
        const CharacterLook* look = looks.For(root.tag, root.name);
        const Kind& kind = KindFor(body_.Key(look), body_, look);
        Pose(rig->transform(), body_, kind, VariantOf(root.name, kind.drawing.variantCount()));
    }
}

void CharacterPass::Pose(const Transform& root, const BodyNodes& body, const Kind& kind, int variant) {
    const size_t n = body.nodes.size();
    world_.resize(n);
    for (size_t i = 0; i < n; ++i)
        world_[i] = (body.parents[i] < 0 ? body.nodes[i]->localToWorld()
                                         : world_[static_cast<size_t>(body.parents[i])] * LocalMatrix(*body.nodes[i])) *
                    kind.drawing.lean[i];
    const glm::mat4 rootWorld = root.localToWorld();
    const size_t row = rows_.size();
    rows_.resize(row + kRowTexels, glm::vec4(0));
    const auto& palette = kind.drawing.palettes[static_cast<size_t>(variant)];
    std::copy(palette.begin(), palette.end(), rows_.begin() + static_cast<std::ptrdiff_t>(row));
    for (size_t b = 0; b < kind.drawing.bones.size(); ++b) {
        const CharacterKind::Bone& bone = kind.drawing.bones[b];
        const Transform& node = *body.nodes[static_cast<size_t>(bone.node)];
        bool shown = node.gameObject().activeInHierarchy() && (bone.variants >> variant & 1u);
        if (bone.shape) {
            const MeshRenderer* mr = node.gameObject().GetComponent<MeshRenderer>();
            shown = shown && mr && mr->enabled();
        }
        // A hidden part shrinks to its joint's middle.
        const glm::mat4 hide = shown ? glm::mat4(1) : glm::scale(glm::mat4(1), Vector3(0));
        const glm::mat4 m = glm::transpose(world_[static_cast<size_t>(bone.node)] * hide * bone.inverseBind);
        for (int r = 0; r < 3; ++r) rows_[row + CharacterKind::kPalette + b * 3 + static_cast<size_t>(r)] = m[r];
    }
    // The character's middle and reach, at the size its body is drawn.
    const glm::mat4& body0 = world_[0];
    const float size = std::max({glm::length(Vector3(body0[0])), glm::length(Vector3(body0[1])), glm::length(Vector3(body0[2]))});
    const Vector3 feet(rootWorld[3]);
    posed_.push_back({&kind, row, feet + Vec3::up * (kMiddleHeight * size), kReach * size, root.gameObject().layer});
}

void CharacterPass::Upload(size_t rows) {
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, poses_.get());
    if (rows > textureRows_) {
        textureRows_ = std::max<size_t>(rows, std::max<size_t>(textureRows_ * 2, 16));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, static_cast<GLsizei>(textureRows_), 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, static_cast<GLsizei>(rows), GL_RGBA, GL_FLOAT, upload_.data());
}

void CharacterPass::Draw(const FrameContents& frame, const CameraView& view) {
    seen_.clear();
    const Frustum frustum(view.viewProjection);
    for (const Posed& p : posed_) {
        if (!view.cullingMask.Contains(p.layer) || !frustum.Sees(p.centre, p.radius)) continue;
        const float depth = glm::dot(p.centre - view.position, view.forward);
        const float pixels = p.radius * view.pixelScale / (view.orthographic ? 1.0f : std::max(depth, 0.1f));
        seen_.push_back({&p, pixels < kCoarseBelowPixels ? p.kind->coarse.get() : p.kind->fine.get(), depth});
    }
    if (seen_.empty()) return;
    // Each skin's characters together, nearest first, so the nearest hide what lies behind them.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    upload_.resize(seen_.size() * kRowTexels);
    for (size_t i = 0; i < seen_.size(); ++i)
        std::copy_n(rows_.begin() + static_cast<std::ptrdiff_t>(seen_[i].posed->row), kRowTexels,
                    upload_.begin() + static_cast<std::ptrdiff_t>(i * kRowTexels));
    Upload(seen_.size());

    // The solid shapes' draw states.
    WorldPass::SetSolidFaces();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    program_.Use();
    const SceneLight light = SceneLight::Of(frame, view);
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(view.position));
    glUniform3fv(uniforms_.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(uniforms_.lightColor, 1, glm::value_ptr(light.color));
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(light.ambient));
    glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(light.fogColor));
    glUniform2f(uniforms_.fog, light.fog.x, light.fog.y);
    glUniform1i(uniforms_.poses, 3);
    for (size_t start = 0; start < seen_.size();) {
        size_t end = start + 1;
        while (end < seen_.size() && seen_[end].mesh == seen_[start].mesh) ++end;
        glUniform1i(uniforms_.firstRow, static_cast<GLint>(start));
        seen_[start].mesh->Draw(end - start);
        ++stats_.drawCalls;
        stats_.instances += end - start;
        stats_.triangles += seen_[start].mesh->triangleCount() * (end - start);
        start = end;
    }
    glActiveTexture(GL_TEXTURE0);
}
