/*
 * Holds the GLSL text for the renderer's passes as constant strings, paired as vertex and fragment
 * stages whose out and in variables must agree in name and type. Attribute locations are written
 * into the text, so the code that sets up a vertex array has to use the same numbers; UiPass::Init
 * does so for kUiVertex. Each source starts with its version line, because GLSL accepts nothing
 * but blanks and comments before it. The two instanced shape shaders get their inputs by literal
 * concatenation from one macro, which is undefined again at the end.
 */
#include "platform/render/Shaders.hpp"

namespace shaders {
// Shapes and their shadows are drawn from the same instanced buffers: one vertex layout for both.
#define QM_INSTANCED_SHAPE_INPUTS                 \
    "layout(location = 0) in vec3 aPosition;\n"  \
    "layout(location = 1) in vec4 aModel0;\n"    \
    "layout(location = 2) in vec4 aModel1;\n"    \
    "layout(location = 3) in vec4 aModel2;\n"    \
    "layout(location = 4) in vec4 aModel3;\n"    \
    "layout(location = 5) in vec4 aColor;\n"     \
    "uniform mat4 uViewProjection;\n"

// The model matrix arrives as four vec4 columns at locations 1 to 4, and mat4() puts them together
// column by column. The world position is passed on before projection because kMeshFragment needs
// it for its normal and for the fog distance.
const char* const kMeshVertex = "#version 300 es\n" QM_INSTANCED_SHAPE_INPUTS R"(
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The normal is the cross product of the world position's change across and up the screen, so
// meshes need no normal attribute; flipping it toward the camera makes its sign independent of
// winding. The light direction is not normalised here and must arrive with length 1. The ambient
// factor runs from 1.0 on faces looking up to 0.6 on faces looking down. With a fog range of 20 to
// 60, a point 30 away gets (30 - 20) / 40 = 0.25 fog; the range test also prevents a division by
// zero. Fog leaves alpha as it is.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, end; end <= start turns fog off
out vec4 fragColor;
void main() {
    // One normal per face: the facets of every primitive read as a flat, low-poly look.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPosition - vWorld;
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.8 + 0.2 * n.y;
    vec3 lit = vColor.rgb * (uAmbient * sky + uLightColor * diffuse);
    float fog = 0.0;
    if (uFogRange.y > uFogRange.x)
        fog = clamp((length(toCamera) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Doubling x and z takes a unit quad's corners from 0.5 to 1, so the circle of radius 1 in vLocal
// just touches the quad's sides. A corner lies at length 1.41, outside it.
const char* const kShadowVertex = "#version 300 es\n" QM_INSTANCED_SHAPE_INPUTS R"(
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aPosition.xz * 2.0;
    vColor = aColor;
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Alpha is full out to 0.35 of the radius and then falls smoothly: at 0.675, halfway to the rim,
// half is left. Beyond 1 the formula gives zero alpha anyway; the discard also keeps the quad's
// corners from writing depth.
const char* const kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    if (d > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, d)));
}
)";

// The corner is moved along the camera's right and up vectors, which turns the quad to face the
// viewer. With corners at 0.5 either way, aCentreSize.w is the full side length: a size of 2
// reaches 1 unit each way from the centre, provided both camera vectors have length 1.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vec3 p = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Like the shadow's falloff but with a larger solid core: alpha is full out to 0.6 of the radius
// and half at 0.8.
const char* const kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    if (d > 1.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, d)));
}
)";

// The corners come from gl_VertexID alone, so no vertex buffer is needed: 0, 1 and 2 give (-1,
// -1), (3, -1) and (-1, 3). That triangle contains the whole -1 to 1 square, and the parts outside
// are clipped. Draw it with exactly three vertices starting at 0.
const char* const kScreenVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The four diagonal neighbours give the edge's direction; two samples along it, a sixth of a
// pixel either side, are averaged into the pixel. Pixels with no edge come out as they went in.
const char* const kSmoothFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
uniform ivec2 uOrigin;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    float nw = Luma(texelFetch(uImage, p + ivec2(-1, 1), 0).rgb);
    float ne = Luma(texelFetch(uImage, p + ivec2(1, 1), 0).rgb);
    float sw = Luma(texelFetch(uImage, p + ivec2(-1, -1), 0).rgb);
    float se = Luma(texelFetch(uImage, p + ivec2(1, -1), 0).rgb);
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec2 uv = (vec2(p) + 0.5) * uTexel;
    vec3 c = 0.5 * (texture(uImage, uv - dir * (1.0 / 6.0)).rgb + texture(uImage, uv + dir * (1.0 / 6.0)).rgb);
    fragColor = vec4(c, 1.0);
}
)";

// Maps pixels to clip space: x = 200 on a screen 800 wide becomes -0.5. All corners of one piece
// must carry the same aShape, so that interpolation leaves it constant. For shapes vLocal has to
// stay in pixels, because kUiFragment turns its signed distance straight into coverage: 0 on the
// outline gives half alpha, half a pixel inside gives full.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom left
layout(location = 1) in vec2 aLocal;     // pixels from the shape's centre, or atlas coordinates
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;     // half width, half height, corner radius, kind
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kinds: 0 rounded rectangle, 1 ellipse, 2 text glyph, 3 ring, 4 triangle pointing right,
// 5 triangle pointing up.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    // Signed distance to a triangle (negative inside).
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
void main() {
    int kind = int(vShape.w + 0.5);
    vec2 h = vShape.xy;
    float alpha;
    if (kind == 2) {
        alpha = texture(uAtlas, vLocal).r;
    } else {
        float d;
        if (kind == 1) {
            float k = min(h.x, h.y);
            d = (length(vLocal / h) - 1.0) * k;
        } else if (kind == 3) {
            float k = min(h.x, h.y);
            d = abs(length(vLocal / h) - 0.85) * k - 0.1 * k;
        } else if (kind == 4) {
            d = Triangle(vLocal, vec2(-h.x, -h.y), vec2(h.x, 0.0), vec2(-h.x, h.y));
        } else if (kind == 5) {
            d = Triangle(vLocal, vec2(-h.x, -h.y), vec2(h.x, -h.y), vec2(0.0, h.y));
        } else {
            d = RoundedBox(vLocal, h, min(vShape.z, min(h.x, h.y)));
        }
        alpha = clamp(0.5 - d, 0.0, 1.0);  // one pixel of smooth edge
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";
#undef QM_INSTANCED_SHAPE_INPUTS
}  // namespace shaders
