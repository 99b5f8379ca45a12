/*
 * Draws a sky in whatever pixels the solid shapes left empty, with one shader program and two
 * vertex arrays of the same layout. The trees go to the GPU once, when a sky is first needed,
 * while the view's background and the moon's square are laid again for each draw. Draw first asks
 * Covers, which builds the program and buffers on demand, then SetUniforms fills the view's
 * buffer, and the layers follow from back to front. Depth writes are off throughout, so that order
 * alone decides which layer shows. Calls that reach Build need a current GL context.
 */
#include "platform/render/SkyPass.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.hpp"
#include "platform/render/RenderSettings.hpp"

namespace {
// Every corner is a direction from the camera; everything lies at the far end of the depth range,
// so only what no shape covered takes it.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec4 aVertex;  // a direction; how far its colour goes from the fog's to the trees'
layout(location = 1) in vec2 aMoon;    // where it lies from the moon's middle across its square, radians
uniform mat4 uViewProjection;
uniform vec3 uHorizon;
uniform vec3 uTreeColor;
out vec3 vDirection;
out vec4 vColor;
out vec2 vMoon;
void main() {
    vDirection = aVertex.xyz;
    vColor = vec4(mix(uHorizon, uTreeColor, aVertex.w), aVertex.w > 0.0 ? 1.0 : 0.0);
    vMoon = aMoon;
    gl_Position = uViewProjection * vec4(aVertex.xyz, 0.0);
    // Behind every shape the fog has not long swallowed, in front of a camera's background sheet.
    gl_Position.z = 0.99985 * gl_Position.w;
}
)";

// The gradient, the moon's glow and its face for each pixel's direction; the trees' own colour
// where they stand.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
in vec4 vColor;
in vec2 vMoon;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uMoonColor;
uniform vec3 uMoonDirection;
uniform float uPixelsPerRadian;
out vec4 fragColor;
const float kMoonRadius = 0.028;
void main() {
    float inv = inversesqrt(dot(vDirection, vDirection));
    float e = vDirection.y * inv;  // the sine of the elevation: close enough to it near the horizon
    // The fog's colour holds a few degrees above the horizon, where fogged shapes stand.
    float t = clamp((e - 0.035) * (1.0 / 0.7), 0.0, 1.0);
    // The moon, a faint cloud of light round it and a wider haze (a2: the angle to it, squared).
    float a2 = 2.0 - 2.0 * inv * dot(vDirection, uMoonDirection);
    vec3 color = mix(uHorizon, uZenith, t * (2.0 - t)) + uMoonColor * (0.32 / (1.0 + 400.0 * a2) + 0.1 / (1.0 + 20.0 * a2));
    // Below the horizon lies the far water, lost in the fog (the trees hide the line).
    color = e < -0.004 ? uHorizon : color;
    // Its face: a disc a little darker toward the rim.
    float d2 = dot(vMoon, vMoon) * (1.0 / (kMoonRadius * kMoonRadius));
    float disc = clamp((1.0 - sqrt(d2)) * kMoonRadius * uPixelsPerRadian + 0.5, 0.0, 1.0);
    color = mix(color, uMoonColor * (1.0 - 0.18 * min(d2 * d2, 1.0)), disc);
    color = mix(color, vColor.rgb, vColor.a);
    // A little noise keeps the gradient from banding on a phone's screen.
    color += (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

Vector3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

// Cheap to call for every view: a built program returns at once, and a failure is remembered in
// failed_, so a shader that does not compile is logged once and not tried again.
bool SkyPass::Build() {
    if (program_.valid()) return true;
    if (failed_) return false;
    std::string why;
    program_ = ShaderProgram::Build(kSkyVertex, kSkyFragment, gles_, why);
    if (!program_.valid()) {
        failed_ = true;
        Log::Write("the sky is not drawn: " + why);
        return false;
    }
    geometry_ = SkyGeometry::Build();
    vao_ = MakeVertexArray();
    vertices_ = MakeBuffer();
    indices_ = MakeBuffer();
    // The vertex array records the buffer behind each attribute and the index buffer's binding, so
    // both must be bound while vao_ is. Draw then needs to bind only vao_.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.vertices.size() * sizeof(SkyGeometry::Vertex)),
                 geometry_.vertices.data(), GL_STATIC_DRAW);
    DescribeVertices();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry_.indices.size() * sizeof(std::uint16_t)),
                 geometry_.indices.data(), GL_STATIC_DRAW);
    viewVao_ = MakeVertexArray();
    viewVertices_ = MakeBuffer();
    glBindVertexArray(viewVao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, viewVertices_.get());
    // The buffer has no storage yet. The attributes refer to the buffer object itself, so the data
    // SetUniforms lays there later is found without describing it again.
    DescribeVertices();
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The shapes stay on the GL side; only where each slice's triangles lie is kept.
    geometry_.vertices.clear();
    // Clearing alone keeps the capacity; this asks for the memory back. The ranges in farTrees and
    // nearTrees stay, since DrawLayer reads them.
    geometry_.vertices.shrink_to_fit();
    geometry_.indices.clear();
    geometry_.indices.shrink_to_fit();
    return true;
}

// Needs the target vertex array and its buffer bound, as the pointers take whatever
// GL_ARRAY_BUFFER holds at the call. The direction and tree share fill the first four floats, and
// moonX starts after them, at byte 16 of 24.
void SkyPass::DescribeVertices() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(SkyGeometry::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SkyGeometry::Vertex),
                          reinterpret_cast<const void*>(offsetof(SkyGeometry::Vertex, moonX)));
}

void SkyPass::SetUniforms(const RenderSettings& s, const CameraView& view) {
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(program_.Uniform("uHorizon"), 1, glm::value_ptr(ToVec3(s.fogColor)));
    glUniform3fv(program_.Uniform("uZenith"), 1, glm::value_ptr(ToVec3(s.skyColor)));
    glUniform3fv(program_.Uniform("uMoonColor"), 1, glm::value_ptr(ToVec3(s.moonColor)));
    glUniform3fv(program_.Uniform("uTreeColor"), 1, glm::value_ptr(ToVec3(s.treeLineColor)));
    // Yaw turns from +Z towards +X, as the trees' azimuth does: yaw 90 at elevation 0 gives (1, 0,
    // 0). The result has unit length, which the shader's angle to the moon depends on.
    const float yaw = glm::radians(s.moonYaw), up = glm::radians(s.moonElevation);
    const Vector3 moon{std::sin(yaw) * std::cos(up), std::sin(up), std::cos(yaw) * std::cos(up)};
    glUniform3fv(program_.Uniform("uMoonDirection"), 1, glm::value_ptr(moon));
    glUniform1f(program_.Uniform("uPixelsPerRadian"), view.pixelScale);
    // The moon's square lies along the picture's own axes, so the view draws it round wherever it
    // stands in the picture (a square across its direction would stretch towards the sides).
    const SkyGeometry::ViewCorners corners =
        SkyGeometry::ForView(glm::inverse(view.viewProjection), view.position, moon, view.right, view.up);
    glBindBuffer(GL_ARRAY_BUFFER, viewVertices_.get());
    // Replaces the whole store, sized to the corners in use: at most 9 for a sky cut to five sides
    // plus 6 for the moon, 15 in all.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.count * sizeof(SkyGeometry::Vertex)),
                 corners.corners.data(), GL_STREAM_DRAW);
    viewCorners_ = corners.count;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

std::bitset<SkyGeometry::kSectors> SkyPass::SectorsInView(const CameraView& view, const float* heights,
                                                           int count) {
    // A slice is drawn when a direction along its edges or its middle, at one of `heights`, lands
    // near the screen; the samples lie closer together than half a screen, so none slips by.
    std::bitset<SkyGeometry::kSectors> seen;
    const float width = glm::two_pi<float>() / SkyGeometry::kSectors;
    for (int s = 0; s < SkyGeometry::kSectors; ++s)
        for (int i = 0; i <= 4 && !seen[s]; ++i) {
            // Five samples take in both edges of the slice. With 32 slices of 11.25 degrees, slice
            // 8 is tested from 90 to 101.25 degrees in steps of about 2.8.
            const float azimuth = (static_cast<float>(s) + 0.25f * static_cast<float>(i)) * width;
            for (int h = 0; h < count && !seen[s]; ++h) {
                const float e = heights[h], flat = std::sqrt(1 - e * e);
                // The zero w drops the camera's position, so the trees stay infinitely far away,
                // just as the vertex shader places them.
                const glm::vec4 clip = view.viewProjection * glm::vec4(flat * std::sin(azimuth), e, flat * std::cos(azimuth), 0);
                // A w of zero or less lies beside or behind the camera, where the comparisons
                // would mean nothing. The screen ends at 1, and the margin up to 1.6 catches
                // slices whose samples fall just outside it.
                seen[s] = clip.w > 0 && std::abs(clip.x) <= 1.6f * clip.w && std::abs(clip.y) <= 1.6f * clip.w;
            }
        }
    return seen;
}

void SkyPass::DrawLayer(const SkyGeometry::Layer& layer, const std::bitset<SkyGeometry::kSectors>& seen) {
    // Neighbouring slices lie one after the other: each run of seen ones is one draw.
    for (int s = 0; s < SkyGeometry::kSectors;) {
        if (!seen[s]) {
            ++s;
            continue;
        }
        // Counts can simply be added because Gather lays the slices end to end. If slices 0, 1 and
        // 31 are seen, this makes two draws: 0 with 1, then 31, as runs do not join across the
        // wrap.
        const int first = layer[s].first;
        int count = 0;
        for (; s < SkyGeometry::kSectors && seen[s]; ++s) count += layer[s].count;
        DrawRange({first, count});
    }
}

void SkyPass::DrawRange(const SkyGeometry::Range& range) {
    if (range.count <= 0) return;
    // With an index buffer bound, the last argument is an offset in bytes: a first index of 300
    // becomes 600.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint16_t)));
}

// Build comes last so that the shader is compiled only once every other condition holds. Null
// settings give false.
bool SkyPass::Covers(const RenderSettings* settings, bool fogged, bool orthographic) {
    return settings && settings->sky && settings->fog && fogged && !orthographic && Build();
}

void SkyPass::Draw(const RenderSettings* settings, const CameraView& view, bool orthographic) {
    if (!Covers(settings, view.fog, orthographic)) return;
    SetUniforms(*settings, view);
    constexpr float kTreeHeights[] = {-0.01f, 0.03f, 0.07f};
    glEnable(GL_DEPTH_TEST);
    // Every layer lies at one depth and none writes it, so each is tested against the solid shapes
    // alone and later layers paint over earlier ones.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Every pixel is opaque: unblended, the driver compiles and runs less code for the same picture.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(viewVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, viewCorners_);
    glBindVertexArray(vao_.get());
    // Both tree lines share the same slices, so one test serves the two.
    const std::bitset<SkyGeometry::kSectors> trees = SectorsInView(view, kTreeHeights, 3);
    DrawLayer(geometry_.farTrees, trees);
    DrawLayer(geometry_.nearTrees, trees);
    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would keep old depths in the next view.
    // Blending and culling stay off on return.
    glDepthMask(GL_TRUE);
}
