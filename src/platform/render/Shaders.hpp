#pragma once
// The renderer's GLSL ES 3.00 sources (desktop GL gets them with its own version line).
namespace shaders {
// Shapes (instanced, lit per face, with distance fog), soft round shadows on instanced unit
// quads lying flat (uShadow 1), and flat backgrounds.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Particles: camera-facing instanced quads with a soft round edge, in premultiplied colour
// (blend GL_ONE, GL_ONE_MINUS_SRC_ALPHA) so covering and glowing ones share one draw state.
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
