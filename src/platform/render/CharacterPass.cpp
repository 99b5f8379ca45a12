#include "platform/render/CharacterPass.hpp"

#include <algorithm>
#include <cstddef>
#include <random>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/app/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/CharacterKindFile.hpp"
#include "platform/render/Frustum.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Rig.hpp"
#include "platform/render/SceneLight.hpp"

namespace {
// A skin is lit and fogged per vertex, smoothly across its faces (its triangles are small, so the
// fog needs no work per pixel), with a faint rim of light on its outline so a character stands
// off the dark ground behind it; a palette entry of alpha 0 glows as it is.
// The rows come in a uniform block, whose reads cost the software GL far less code to compile
// than texture fetches; kRows is set to what the driver's blocks hold.
const char* const kSkinVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRefs;   // first and second joint, first and second colour
layout(location = 3) in vec2 aMix;    // how much of the second joint, of the second colour
layout(std140) uniform Poses {
    vec4 uRows[kRows];
};
uniform int uRowSize;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec3 vColor;
const int kPalette = 16;
// A joint is a turn (a unit quaternion) and a move with a scale (xyz, w): two reads each, fewer
// than a matrix's three, which is most of what the software GL spends compiling this shader.
vec3 Turn(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }
void main() {
    int row = gl_InstanceID * uRowSize;
    int j0 = row + kPalette + int(aRefs.x) * 2, j1 = row + kPalette + int(aRefs.y) * 2;
    vec4 q0 = uRows[j0], m0 = uRows[j0 + 1], q1 = uRows[j1], m1 = uRows[j1 + 1];
    vec3 world = mix(Turn(q0, aPosition) * m0.w + m0.xyz, Turn(q1, aPosition) * m1.w + m1.xyz, aMix.x);
    vec3 n = mix(Turn(q0, aNormal), Turn(q1, aNormal), aMix.x);
    n = n / max(length(n), 1e-6);
    vec4 c = uRows[row + int(aRefs.z)];
    vec3 toCamera = uCameraPosition - world;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.8 + 0.2 * n.y;
    float rim = 1.0 - max(dot(n, toCamera / max(length(toCamera), 1e-6)), 0.0);
    vec3 lit = c.rgb * (uAmbient * sky + uLightColor * (diffuse + 0.45 * rim * rim * rim));
    float fog = clamp(length(toCamera) * uFog.x + uFog.y, 0.0, 1.0);
    vColor = mix(mix(c.rgb, lit, c.a), uFogColor, fog);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kSkinFragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// A character drawn shorter than this on screen, in pixels, is drawn with its coarse skin.
constexpr float kCoarseBelowPixels = 170;
// Where a character's middle stands above its feet, its height, and how far round its middle
// its skin may reach (a sword held up), at the size its rig is built.
constexpr float kMiddleHeight = 0.9f, kHeight = 1.8f, kReach = 1.6f;
// The most vec4s the block is asked to hold (64 KB), whatever the driver allows.
constexpr GLint kMostBlockRows = 4096;

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}
}  // namespace

bool CharacterPass::Init(bool gles, std::string& error) {
    GLint blockBytes = 16384;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    blockRows_ = static_cast<size_t>(std::min(blockBytes / 16, kMostBlockRows));
    std::string vertex = kSkinVertex;
    vertex.insert(vertex.find('\n') + 1, "#define kRows " + std::to_string(blockRows_) + "\n");
    program_ = ShaderProgram::Build(vertex, kSkinFragment, gles, error);
    if (!program_.valid()) return false;
    uniforms_ = {program_.Uniform("uViewProjection"), program_.Uniform("uCameraPosition"),
                 program_.Uniform("uLightDirection"), program_.Uniform("uLightColor"),
                 program_.Uniform("uAmbient"),        program_.Uniform("uFogColor"),
                 program_.Uniform("uFog"),            program_.Uniform("uRowSize")};
    glUniformBlockBinding(program_.id(), glGetUniformBlockIndex(program_.id(), "Poses"), 0);
    poses_ = MakeBuffer();
    glBindBuffer(GL_UNIFORM_BUFFER, poses_.get());
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(blockRows_ * sizeof(glm::vec4)), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return true;
}

const StruckItem* CharacterPass::StruckAt(const FrameContents& frame, const Vector3& feet, int layer) {
    for (const StruckItem& s : frame.struck) {
        const float dx = feet.x - s.feet.x, dz = feet.z - s.feet.z;
        if (s.layer == layer && dx * dx + dz * dz <= s.reach * s.reach) return &s;
    }
    return nullptr;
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
    // The build bakes every kind its scenes hold; another one is made here, once.
    const std::string path = CharacterKindFile::PathOf(key);
    const auto baked = Application::ReadAllBytes(path);
    std::optional<CharacterKind> read = baked ? CharacterKindFile::Decode(*baked) : std::nullopt;
    if (read && read->lean.size() != body.nodes.size()) read.reset();
    if (baked && !read) Log::Writef("{} is not a skin of this build: made anew", path);
    kind.drawing = read ? std::move(*read) : CharacterKind::Build(body, look);
    // A skin too big for the block is drawn without its last joints' parts moving.
    if (static_cast<size_t>(kind.drawing.rowSize()) > blockRows_)
        kind.drawing.bones.resize((blockRows_ - CharacterKind::kPalette) / 2);
    kind.fine = std::make_unique<SkinGpuMesh>(kind.drawing.fine);
    kind.coarse = std::make_unique<SkinGpuMesh>(kind.drawing.coarse);
    return kind;
}

void CharacterPass::Prepare(const FrameContents& frame) {
    rows_.clear();
    posed_.clear();
    for (const Rig* rig : frame.rigs) {
        const Transform* body = rig->transform().Find("Body");
        if (!body) continue;
        body_.Collect(*body);
        const GameObject& root = rig->gameObject();
        // The looks are read when the first character is drawn, never for a scene without one.
        const CharacterLook* look = CharacterLooks::Shared().For(root.tag, root.name);
        const Kind& kind = KindFor(body_.Key(look), body_, look);
        Pose(frame, rig->transform(), body_, kind, VariantOf(root.name, kind.drawing.variantCount()));
    }
}

void CharacterPass::Pose(const FrameContents& frame, const Transform& root, const BodyNodes& body, const Kind& kind,
                         int variant) {
    const size_t n = body.nodes.size();
    world_.resize(n);
    for (size_t i = 0; i < n; ++i)
        world_[i] = (body.parents[i] < 0 ? body.nodes[i]->localToWorld()
                                         : world_[static_cast<size_t>(body.parents[i])] * LocalMatrix(*body.nodes[i])) *
                    kind.drawing.lean[i];
    const size_t row = rows_.size();
    rows_.resize(row + static_cast<size_t>(kind.drawing.rowSize()), glm::vec4(0));
    const auto& palette = kind.drawing.palettes[static_cast<size_t>(variant)];
    std::copy(palette.begin(), palette.end(), rows_.begin() + static_cast<std::ptrdiff_t>(row));
    const Vector3 feet(root.localToWorld()[3]);
    const StruckItem* struck = StruckAt(frame, feet, root.gameObject().layer);
    if (struck && struck->flash)
        for (size_t c = 0; c < palette.size(); ++c) {
            glm::vec4& entry = rows_[row + c];
            entry = glm::vec4(glm::mix(glm::vec3(entry), glm::vec3(1), 0.7f), entry.a);
        }
    for (size_t b = 0; b < kind.drawing.bones.size(); ++b) {
        const CharacterKind::Bone& bone = kind.drawing.bones[b];
        const Transform& node = *body.nodes[static_cast<size_t>(bone.node)];
        bool shown = node.gameObject().activeInHierarchy() && (bone.variants >> variant & 1u);
        if (bone.shape) {
            const MeshRenderer* mr = node.gameObject().GetComponent<MeshRenderer>();
            shown = shown && mr && mr->enabled();
        }
        // The joint's turn, move and largest stretch (a stretch along one axis, as the hero's
        // sword gets, is drawn as an even one); a hidden part shrinks to a point.
        const glm::mat4 m = world_[static_cast<size_t>(bone.node)] * bone.inverseBind;
        glm::mat3 turn(m);
        float stretch = 0;
        for (int a = 0; a < 3; ++a) {
            const float length = glm::length(turn[a]);
            stretch = std::max(stretch, length);
            if (length > 1e-6f) turn[a] /= length;
        }
        const glm::quat q = glm::quat_cast(turn);
        Vector3 move(m[3]);
        // A struck fighter leans back from the blow, more the higher the joint, feet planted.
        if (struck) {
            const float y = world_[static_cast<size_t>(bone.node)][3].y;
            move += struck->back * std::clamp((y - struck->feet.y) / struck->height, 0.0f, 1.0f);
        }
        const size_t at = row + CharacterKind::kPalette + b * 2;
        rows_[at] = {q.x, q.y, q.z, q.w};
        rows_[at + 1] = {move, shown ? stretch : 0.0f};
    }
    // The character's middle and its size, as its body is drawn.
    const glm::mat4& drawn = world_[0];
    const float size = std::max({glm::length(Vector3(drawn[0])), glm::length(Vector3(drawn[1])), glm::length(Vector3(drawn[2]))});
    posed_.push_back({&kind, row, feet + Vec3::up * (kMiddleHeight * size), size, root.gameObject().layer});
}

void CharacterPass::Draw(const FrameContents& frame, const CameraView& view) {
    seen_.clear();
    const Frustum frustum(view.viewProjection);
    for (const Posed& p : posed_) {
        if (!view.cullingMask.Contains(p.layer) || !frustum.Sees(p.centre, kReach * p.size)) continue;
        const float depth = glm::dot(p.centre - view.position, view.forward);
        const float pixels = kHeight * p.size * view.pixelScale / (view.orthographic ? 1.0f : std::max(depth, 0.1f));
        seen_.push_back({&p, pixels < kCoarseBelowPixels ? p.kind->coarse.get() : p.kind->fine.get(), depth});
    }
    if (seen_.empty()) return;
    // Each skin's characters together, nearest first, so the nearest hide what lies behind them.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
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
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, poses_.get());
    for (size_t start = 0; start < seen_.size();) {
        size_t end = start + 1;
        while (end < seen_.size() && seen_[end].mesh == seen_[start].mesh) ++end;
        DrawRun(start, end);
        start = end;
    }
}

void CharacterPass::DrawRun(size_t first, size_t end) {
    const Kind& kind = *seen_[first].posed->kind;
    const auto rowSize = static_cast<size_t>(kind.drawing.rowSize());
    const size_t perDraw = blockRows_ / rowSize;
    glUniform1i(uniforms_.rowSize, static_cast<GLint>(rowSize));
    for (size_t at = first; at < end; at += perDraw) {
        const size_t count = std::min(perDraw, end - at);
        upload_.resize(count * rowSize);
        for (size_t i = 0; i < count; ++i)
            std::copy_n(rows_.begin() + static_cast<std::ptrdiff_t>(seen_[at + i].posed->row), rowSize,
                        upload_.begin() + static_cast<std::ptrdiff_t>(i * rowSize));
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(glm::vec4)), upload_.data());
        seen_[first].mesh->Draw(count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += seen_[first].mesh->triangleCount() * count;
    }
}
