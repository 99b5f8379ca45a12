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
// Interface: rounded rectangles, circles, icon shapes and text glyphs in pixel space.
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace shaders
