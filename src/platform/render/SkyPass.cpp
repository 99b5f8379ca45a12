/*
 * Paints the sky with up to two viewport-wide triangles: an opaque one for gradient, moon and fog
 * colour, then one for the trees, blended on top and limited by the scissor box to the rows near
 * the horizon. Draw decides whether the view gets a sky, has Build create both programs on first
 * need, asks HorizonBand for the rows and calls SetUniforms before each triangle. Both programs
 * share one vertex shader and one set of uniforms. The sky ignores and does not write depth, so it
 * has to be drawn before the things that stand in front of it.
 */
#include "platform/render/SkyPass.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.hpp"
#include "platform/render/RenderSettings.hpp"

namespace {
// One triangle over the whole viewport; each pixel's view direction comes from the inverse
// view-projection.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The far-plane point minus the eye, both scaled by the point's w: linear across the screen,
    // so the interpolated value still points along each pixel's view ray.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz - far.w * uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky: the gradient and the moon, the fog's colour below the horizon. The trees are laid over
// the band along the horizon by a second program, so most pixels stay cheap on a phone.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uMoonColor;
uniform vec3 uMoonDirection;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    float e = dir.y;  // the sine of the elevation: close enough to it near the horizon
    float m = dot(dir, uMoonDirection);
    float pm = max(fwidth(m), 1e-7);
    // The fog's colour holds a few degrees above the horizon, where fogged shapes stand.
    float t = clamp((e - 0.035) / 0.7, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, t * (2.0 - t));
    // The moon, a faint cloud of light round it and a wider haze (a2: the angle to it, squared).
    float a2 = 2.0 * (1.0 - m);
    color += uMoonColor * (0.32 / (1.0 + 400.0 * a2) + 0.1 / (1.0 + 20.0 * a2));
    // Its face: a disc a little darker toward the rim.
    const float kMoonRadius = 0.028;
    const float kMoonCos = 1.0 - 0.5 * kMoonRadius * kMoonRadius;
    float disc = clamp((m - kMoonCos) / pm + 0.5, 0.0, 1.0);
    float rim = clamp((1.0 - m) / (1.0 - kMoonCos), 0.0, 1.0);
    color = mix(color, uMoonColor * (1.0 - 0.18 * rim * rim), disc);
    // Below the horizon lies the far water, lost in the fog.
    color = mix(color, uHorizon, clamp((-0.004 - e) / max(fwidth(e), 1e-5) + 0.5, 0.0, 1.0));
    // A little noise keeps the gradient from banding on a phone's screen.
    color += (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0;
    fragColor = vec4(color, 1.0);
}
)";

// Two lines of far trees blended over the sky: the farther one paler, the nearer one darker and
// taller; they stand on the horizon, where the fogged water takes over.
const char* const kTreesFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uTreeColor;
out vec4 fragColor;

float Hash(float n) {
    n = fract(n * 0.1031);
    n *= n + 33.33;
    return fract((n + n) * n);
}

// Signed distance (in radians of elevation) to one line of trees: a low canopy along the far
// shore, and here and there a dead tree with two crooked branches. `cells` trees fit round the
// horizon; `seed` makes each line its own.
float TreeLine(float azimuth, float e, float cells, float seed, float scale) {
    float ridge = scale * (0.012 + 0.004 * sin(3.0 * azimuth + seed) + 0.003 * sin(7.0 * azimuth + 2.1 * seed)
                  + 0.002 * sin(17.0 * azimuth + 0.7) + 0.0015 * abs(sin(53.0 * azimuth + seed)));
    float d = e - ridge;
    float u = (azimuth / 6.2831853 + 0.5) * cells;
    float cell = floor(u);
    float width = 6.2831853 / cells;  // radians across one cell
    float x = (u - cell) * width;
    float h = Hash(cell + seed * 31.0);
    if (h > 0.42) {
        float x0 = (0.3 + 0.4 * Hash(cell + seed * 57.0)) * width;
        float top = ridge + scale * (0.02 + 0.035 * Hash(cell + seed * 91.0));
        float rise = clamp((e - ridge) / max(top - ridge, 1e-4), 0.0, 1.0);
        float trunk = max(abs(x - x0) - scale * 0.0022 * (1.0 - 0.7 * rise), e - top);
        d = min(d, trunk);
        for (int b = 0; b < 2; ++b) {
            float side = b == 0 ? 1.0 : -1.0;
            float from = mix(ridge, top, 0.45 + 0.25 * Hash(cell + float(b) * 13.0 + seed));
            float len = scale * (0.008 + 0.01 * Hash(cell + float(b) * 7.0 + seed));
            float along = e - from;
            float branch = abs((x - x0) - side * along * 0.9) - scale * 0.0012;
            branch = max(branch, max(-along, along - len));
            d = min(d, branch);
        }
    }
    return d;
}

void main() {
    vec3 dir = normalize(vDirection);
    float e = dir.y;
    float pe = max(fwidth(e), 1e-5);
    float azimuth = atan(dir.x, dir.z);
    float far = clamp(0.5 - TreeLine(azimuth, e, 140.0, 1.7, 0.8) / pe, 0.0, 1.0);
    float near = clamp(0.5 - TreeLine(azimuth, e, 90.0, 4.3, 1.15) / pe, 0.0, 1.0);
    float ground = clamp((e + 0.004) / pe + 0.5, 0.0, 1.0);
    vec3 color = mix(mix(uHorizon, uTreeColor, 0.45), uTreeColor, near);
    fragColor = vec4(color, (near + far * (1.0 - near)) * ground);
}
)";

Vector3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

// A valid sky_ means that everything is built: the programs are kept as a pair or not at all.
bool SkyPass::Build() {
    if (sky_.valid()) return true;
    // A failure is remembered, so the shaders are not compiled again, and the message not logged
    // again, on every later draw.
    if (failed_) return false;
    std::string why;
    sky_ = ShaderProgram::Build(kSkyVertex, kSkyFragment, gles_, why);
    // The trees are tried only after the sky succeeds, so `why` still holds the first error, and
    // the single test of trees_ below covers a failure of either program.
    if (sky_.valid()) trees_ = ShaderProgram::Build(kSkyVertex, kTreesFragment, gles_, why);
    if (!trees_.valid()) {
        // Dropping the sky program keeps the validity test at the top from taking half a pair for
        // a finished build.
        sky_ = ShaderProgram();
        failed_ = true;
        Log::Write("the sky is not drawn: " + why);
        return false;
    }
    // This vertex array stays empty, since the corners come from gl_VertexID, but a desktop core
    // profile refuses to draw without one bound.
    vao_ = MakeVertexArray();
    return true;
}

// Sets the uniforms of both programs in one go. Those a program lacks, such as uTreeColor in the
// sky or uZenith in the trees, have location -1, which glUniform calls silently ignore. Use() must
// come first because those calls write to the program in use.
void SkyPass::SetUniforms(const ShaderProgram& program, const RenderSettings& s, const CameraView& view) {
    program.Use();
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(program.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(program.Uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3fv(program.Uniform("uHorizon"), 1, glm::value_ptr(ToVec3(s.fogColor)));
    glUniform3fv(program.Uniform("uZenith"), 1, glm::value_ptr(ToVec3(s.skyColor)));
    glUniform3fv(program.Uniform("uMoonColor"), 1, glm::value_ptr(ToVec3(s.moonColor)));
    glUniform3fv(program.Uniform("uTreeColor"), 1, glm::value_ptr(ToVec3(s.treeLineColor)));
    // Yaw turns from +z toward +x and elevation lifts toward +y: 0 and 0 give (0, 0, 1), a yaw of
    // 90 degrees gives (1, 0, 0). The result has length 1, which the shader needs, as it reads the
    // dot product with it as a cosine.
    const float yaw = glm::radians(s.moonYaw), up = glm::radians(s.moonElevation);
    const Vector3 moon{std::sin(yaw) * std::cos(up), std::sin(up), std::cos(yaw) * std::cos(up)};
    glUniform3fv(program.Uniform("uMoonDirection"), 1, glm::value_ptr(moon));
}

// Projects a ring of directions at two elevations and takes the lowest and highest screen heights
// among those in or near the picture. This also works for a rolled camera, whose horizon runs
// across many rows. After a false result the caller must not use bottom and top.
bool SkyPass::HorizonBand(const CameraView& view, const GLint viewport[4], GLint& bottom, GLint& top) {
    // Directions at the band's lowest and highest elevation, all round, as the camera sees them.
    float lo = 2, hi = -2;
    // These are sines of elevation, like dir.y in the shader. The tallest branch tip of the nearer
    // line reaches about 1.15 * (0.0225 + 0.7 * 0.055 + 0.018) = 0.091, so 0.1 clears it; -0.012
    // lies under the -0.004 where the trees are cut off. Raising the trees in the shader means
    // raising the upper value too.
    for (const float e : {-0.012f, 0.1f})
        for (int step = 0; step < 36; ++step) {
            // The horizontal part is shortened so that the direction keeps length 1.
            const float a = glm::radians(10.0f * static_cast<float>(step)), flat = std::sqrt(1 - e * e);
            const Vector3 dir{flat * std::sin(a), e, flat * std::cos(a)};
            const glm::vec4 clip = view.viewProjection * glm::vec4(view.position + dir * 100.0f, 1);
            // Points behind the camera would come out mirrored by the division by w. The sides get
            // half a screen of slack, so the 10-degree steps do not miss the part of the band at
            // the picture's edge.
            if (clip.w <= 0 || std::abs(clip.x) > clip.w * 1.5f) continue;
            lo = std::min(lo, clip.y / clip.w);
            hi = std::max(hi, clip.y / clip.w);
        }
    // If all samples were skipped, lo is still 2 and hi still -2; the other two tests catch a band
    // wholly below or above the picture.
    if (lo > hi || hi < -1 || lo > 1) return false;
    // Turns -1 to 1 into a window row: in a viewport 720 high starting at row 0, a height of 0
    // gives row 360.
    auto row = [&](float ndc) { return viewport[1] + static_cast<GLint>((Clamp(ndc, -1, 1) + 1) * 0.5f * static_cast<float>(viewport[3])); };
    // Two spare rows on each side absorb the rounding down and the soft edges; Draw clamps
    // whatever sticks out.
    bottom = row(lo) - 2;
    top = row(hi) + 2;
    return top > bottom;
}

void SkyPass::Draw(const RenderSettings* settings, const CameraView& view, bool orthographic) {
    // Build stands last, so the cheap tests short-circuit it and no shader is compiled for a view
    // that shows no sky.
    if (!settings || !settings->sky || !settings->fog || !view.fog || orthographic || !Build()) return;
    const RenderSettings& s = *settings;
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    // With the scissor test off, the stored box limits nothing and may be stale, so the viewport
    // takes its place.
    if (!glIsEnabled(GL_SCISSOR_TEST)) std::copy(viewport, viewport + 4, scissor);
    GLint bottom = 0, top = 0;
    // Equal rows make an empty range, for which the tree pass below is skipped.
    if (!HorizonBand(view, viewport, bottom, top)) bottom = top = scissor[1];  // looking straight up or down
    const GLint lo = scissor[1], hi = scissor[1] + scissor[3];
    // Narrows the scissor box to the given rows without ever leaving the caller's box, and tells
    // whether there is anything to draw. With a box of rows 0 to 720, a band of 350 to 410 gives a
    // box 60 rows high.
    auto rows = [&](GLint from, GLint to) {
        from = std::clamp(from, lo, hi);
        to = std::clamp(to, lo, hi);
        if (to > from) glScissor(scissor[0], from, scissor[2], to - from);
        return to > from;
    };
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_.get());
    if (rows(lo, hi)) {
        SetUniforms(sky_, s, view);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // The trees' alpha blends with the colour already in the picture, so this pass must follow the
    // sky.
    if (rows(bottom, top)) {
        SetUniforms(trees_, s, view);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    // Depth writes and the depth test end up on, whatever they were before the call.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}
