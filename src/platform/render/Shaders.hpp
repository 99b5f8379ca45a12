#pragma once
// The renderer's GLSL ES 3.00 sources (desktop GL gets them with its own version line).
namespace shaders {
// Shapes: instanced, flat-lit from screen-space derivatives, with distance fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Soft round shadows: instanced unit quads lying flat.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Particles: camera-facing instanced quads with a soft round edge.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// One triangle over the whole viewport, for passes over the finished picture.
extern const char* const kScreenVertex;
// Edge smoothing: fast approximate anti-aliasing of the offscreen picture uImage, whose pixel
// (0, 0) lies at uOrigin on the screen.
extern const char* const kSmoothFragment;
// Interface: rounded rectangles, circles, icon shapes and text glyphs in pixel space.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders
