#include "platform/render/Shaders.hpp"

namespace shaders {
// Shapes, their ground shadows and the views' backgrounds are one program (one compile, one
// set of draw states for everything solid and one for everything see-through). A shape is lit
// once per face in the vertex stage: its face normal rides on each triangle's last corner and
// reaches the face as a flat value, so a pixel only adds its surface's texture (one fetch from
// one small array texture), the lantern's light by its distance, and the fog. A shadow (uShadow 1) is unlit
// and fades out from its middle; it fades to nothing at its rim, so no pixel is thrown away.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec3 aNormal;
layout(location = 7) in vec2 aSurface;  // the surface's texture layer; 1 where the foot is shaded
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadow;  // 1 for shadows and backgrounds: the colour as it is
uniform vec3 uLampPosition;
uniform vec3 uLampColor;  // black with no lamp
flat out vec4 vColor;
// The lamp's light on this face at full strength; the texture's layer plus 8 times the plane it
// lies in and the way its grain runs (0, 1: the ground, along x or z; 2, 3: facing x or z, along
// the ground; 4, 5: facing x or z, upward).
flat out vec4 vLampLayer;
// From the camera to the point (its length is the fog's distance), or the shadow's spot; w: how
// much light reaches it.
out vec4 vAway;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // Normals go through the cofactors of the model's 3x3, which keep them square to the faces
    // however the shape is stretched.
    mat3 cofactors = mat3(cross(aModel1.xyz, aModel2.xyz), cross(aModel2.xyz, aModel0.xyz), cross(aModel0.xyz, aModel1.xyz));
    vec3 n = normalize(cofactors * aNormal);
    vec3 toCamera = uCameraPosition - world.xyz;
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.8 + 0.2 * n.y;
    vec3 lit = aColor.rgb * (uAmbient * sky + uLightColor * diffuse);
    vColor = vec4(mix(lit, aColor.rgb, uShadow), aColor.a);
    // Light fails toward a prop's foot, up to 0.6 m above its lowest point.
    float halfHeight = 0.5 * (abs(aModel0.y) + abs(aModel1.y) + abs(aModel2.y));
    float foot = smoothstep(0.0, min(0.6, halfHeight), world.y - aModel3.y + halfHeight);
    vAway = vec4(mix(-toCamera, vec3(aPosition.xz * 2.0, 0.0), uShadow), mix(1.0, 0.55 + 0.45 * foot, aSurface.y));
    // The texture lies in the plane the face is nearest to, its boards and grain along the
    // shape's longer side there: along the ground, or up a post or a trunk.
    vec3 a = abs(n);
    vec3 extent = abs(aModel0.xyz) + abs(aModel1.xyz) + abs(aModel2.xyz);
    float plane = a.y >= max(a.x, a.z) ? (extent.x >= extent.z ? 0.0 : 1.0)
                                       : (a.x >= a.z ? (extent.y > extent.z ? 4.0 : 2.0) : (extent.y > extent.x ? 5.0 : 3.0));
    vec3 toLamp = normalize(uLampPosition - world.xyz);
    vLampLayer = vec4(aColor.rgb * uLampColor * (0.3 + 0.7 * max(dot(n, toLamp), 0.0)) * (1.0 - uShadow), aSurface.x + 8.0 * plane);
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
flat in vec4 vColor;
flat in vec4 vLampLayer;
in vec4 vAway;
uniform vec3 uFogColor;
uniform vec2 uFog;     // fog = distance * x + y, clamped; (0, 0) for none
uniform float uShadow;
uniform vec3 uCameraPosition;
uniform vec3 uLampPosition;
uniform float uLampReach;  // one over the square of the lamp's reach
uniform vec3 uSheenColor;
uniform vec2 uDrift;  // how far the water's sheen has drifted
uniform sampler2DArray uSurfaces;
out vec4 fragColor;
const float kWater = 6.0;
void main() {
    float d = length(vAway.xyz);
    float fog = clamp(d * uFog.x + uFog.y, 0.0, 1.0);
    float rim = smoothstep(0.35, 1.0, d * uShadow);
    vec3 w = (uCameraPosition + vAway.xyz) * 0.5;  // half a tile a metre
    float plane = floor(vLampLayer.w * 0.125);
    float layer = vLampLayer.w - plane * 8.0;
    vec2 uv = plane < 0.5 ? w.xz : plane < 1.5 ? w.zx : plane < 2.5 ? w.zy : plane < 3.5 ? w.xy : plane < 4.5 ? w.yz : w.yx;
    if (layer == kWater) uv += uDrift;
    // Plain shapes (characters, shadows, the background) read the plain layer: a branch round the
    // fetch would cost the software GL more than the fetch, as it runs both sides.
    vec4 t = texture(uSurfaces, vec3(uv, layer));
    vec3 fromLamp = uCameraPosition + vAway.xyz - uLampPosition;
    float near = max(1.0 - dot(fromLamp, fromLamp) * uLampReach, 0.0);
    vec3 c = (vColor.rgb + vLampLayer.rgb * (near * near)) * (t.rgb * 2.0) * vAway.w + uSheenColor * t.a;
    fragColor = vec4(mix(c, uFogColor, fog), vColor.a * (1.0 - rim));
}
)";

const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCover;  // 1: blends over what lies behind, 0: adds its light to it
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out float vCover;
void main() {
    vCorner = aCorner * 2.0;
    vColor = aColor;
    vCover = aCover;
    vec3 p = aCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vCover;
out vec4 fragColor;
void main() {
    // Premultiplied, so blood and light go in one draw; past the rim nothing is left.
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vCorner)));
    fragColor = vec4(vColor.rgb * a, a * vCover);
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

// The four diagonal neighbours give the edge's direction; the pixel is mixed with two samples
// along it, up to a pixel either side, as a linear filter would sample them. Every read is a
// plain texel fetch (the filtered ones cost several times more on a software rasteriser): the
// neighbours across the edge's main axis are fetched, the ones across the other axis, which
// weigh a sixth at most, are taken from the diagonals. Pixels with no edge come out as they went in,
// under the tint (premultiplied; its alpha in a) the interface would otherwise blend over them.
const char* const kSmoothFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
uniform ivec2 uOrigin;
uniform vec4 uTint;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) - uOrigin;
    ivec2 l = max(p - 1, ivec2(0)), h = min(p + 1, textureSize(uImage, 0) - 1);
    vec3 c = texelFetch(uImage, p, 0).rgb;
    vec3 cnw = texelFetch(uImage, ivec2(l.x, h.y), 0).rgb;
    vec3 cne = texelFetch(uImage, h, 0).rgb;
    vec3 csw = texelFetch(uImage, l, 0).rgb;
    vec3 cse = texelFetch(uImage, ivec2(h.x, l.y), 0).rgb;
    float nw = dot(cnw, kLuma), ne = dot(cne, kLuma), sw = dot(csw, kLuma), se = dot(cse, kLuma);
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    vec2 d = abs(dir);
    // a and b: how far along the edge the samples lie on its main and its other axis, in pixels.
    float k = (1.0 / 6.0) / (min(d.x, d.y) + max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0));
    float a = min(max(d.x, d.y) * k, 1.0), b = min(d.x, d.y) * k;
    bool across = d.x >= d.y;
    vec3 m0 = texelFetch(uImage, across ? ivec2(l.x, p.y) : ivec2(p.x, l.y), 0).rgb;
    vec3 m1 = texelFetch(uImage, across ? ivec2(h.x, p.y) : ivec2(p.x, h.y), 0).rgb;
    bool rising = dir.x * dir.y >= 0.0;
    vec3 along = rising ? cne + csw : cnw + cse, other = rising ? cnw + cse : cne + csw;
    float side = 0.25 * (1.0 - a) * b;
    vec3 color = ((1.0 - a) * (1.0 - b)) * c + (0.5 * a * (1.0 - b)) * (m0 + m1) + (0.5 * a * b + side) * along + side * other;
    fragColor = vec4(color * (1.0 - uTint.a) + uTint.rgb, 1.0);
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec4 aPosition;  // screen pixels (origin bottom left), then shape-space pixels or atlas coordinates
layout(location = 1) in vec4 aFill;
layout(location = 2) in vec4 aRim;
layout(location = 3) in vec4 aShadow;
layout(location = 4) in vec4 aBox;       // half width, half height, corner radius, outline width (half width < 0: a glyph)
layout(location = 5) in vec4 aCut;       // a triangle's sides: |x| and y factors and constant; a ring's half thickness
layout(location = 6) in vec4 aSoft;      // shadow offset x, y, where its fade ends and one over how long it is
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec4 vFill;
flat out vec4 vRim;
flat out vec4 vShadow;
flat out vec4 vBox;
flat out vec4 vCut;
flat out vec4 vSoft;
flat out vec2 vGlyphSolid;
void main() {
    vLocal = aPosition.zw;
    vFill = aFill;
    vRim = aRim;
    vShadow = aShadow;
    vBox = aBox;
    vCut = aCut;
    vSoft = aSoft;
    // 1 for glyphs; a huge value keeps a solid shape's inside from being hollowed like a ring's.
    vGlyphSolid = vec2(aBox.x < 0.0 ? 1.0 : 0.0, aCut.w > 0.0 ? 0.0 : 1e6);
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
flat in vec4 vFill;
flat in vec4 vRim;
flat in vec4 vShadow;
flat in vec4 vBox;
flat in vec4 vCut;
flat in vec4 vSoft;
flat in vec2 vGlyphSolid;
uniform sampler2D uAtlas;
out vec4 fragColor;
float RoundedBox(vec2 p) {
    vec2 q = abs(p) - vBox.xy + vBox.z;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
}
void main() {
    float d = max(RoundedBox(vLocal), vCut.x * abs(vLocal.x) + vCut.y * vLocal.y + vCut.z);
    d = max(d - vCut.w, -d - vCut.w - vGlyphSolid.y);
    vec2 glyph = texture(uAtlas, vLocal).rg;
    float fill = mix(clamp(0.5 - d, 0.0, 1.0), glyph.r, vGlyphSolid.x) * vFill.a;
    float rim = mix(clamp(0.5 + vBox.w - d, 0.0, 1.0), glyph.g, vGlyphSolid.x) * vRim.a;
    // The shadow fades from its full strength to nothing over its length, easing out like a blur.
    float t = clamp((vSoft.z - RoundedBox(vLocal - vSoft.xy)) * vSoft.w, 0.0, 1.0);
    float shadow = t * (1.5 - 0.5 * t) * vShadow.a;
    // The shape over its outline over its shadow, premultiplied.
    vec4 c = vec4(vShadow.rgb, 1.0) * shadow;
    c = mix(c, vec4(vRim.rgb, 1.0), rim);
    fragColor = mix(c, vec4(vFill.rgb, 1.0), fill);
}
)";
}  // namespace shaders
