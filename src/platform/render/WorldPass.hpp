#pragma once
// Draws the scene's shapes for one camera: the solid shapes first, one instanced draw per mesh
// (nearest first, so hidden pixels are skipped), then the ground shadows in one draw, then the
// see-through shapes from far to near, neighbours on the same mesh drawn together, and last the
// shapes faded while they hide the hero, depth first. One program draws them all, in two sets
// of draw states (solid; see-through) and a depth-only one for the faded, since the software GL here
// compiles each new program and each new combination of states at its first draw. A shape
// drawn small on screen, or lost in the fog, uses a coarser mesh (MeshDetail): a sphere or a
// capsule by the width of its facets round its thickness, another shape by its whole size; one
// smaller than a pixel is skipped.
#include <string>
#include <vector>

#include "platform/render/CameraView.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/ShaderProgram.hpp"

class WorldPass {
public:
    // What the pass sent to GL since the last ResetStats(), for benchmarks and tests.
    struct Stats {
        size_t drawCalls = 0;
        size_t instances = 0;
        size_t triangles = 0;
    };

    // Builds the shaders; false (and `error`) when they do not compile.
    bool Init(bool gles, std::string& error);
    // The solid shapes, writing depth, so a background drawn after them (the sky) fills only
    // the pixels no shape covers.
    void DrawSolid(const FrameContents& frame, const CameraView& view);
    // The shadows, then the see-through shapes (after DrawSolid, and after any background).
    void DrawOverlays(const FrameContents& frame, const CameraView& view);
    // The solid shapes eased see-through while they hide the hero, after every other
    // see-through thing (they stand nearest the camera): a depth-only pass, then their colour
    // where it is their nearest surface, so their own far faces and inner parts stay hidden
    // while what lies behind them shows through.
    void DrawFaded(const FrameContents& frame, const CameraView& view);
    // The depth test and the culling of back faces every solid mesh is drawn with.
    static void SetSolidFaces();
    // Fills the viewport with `color` and its depth with the far end of the depth range, as a
    // clear would: a clear of part of the picture costs the software GL a program of its own.
    void FillBackground(const Color& color);
    // Where FillBackground lays its sheet, in GL's normalised depth (just short of the far plane).
    static constexpr float kBackgroundDepth = 0.99999f;
    // Off: one draw per shape, each from its own upload, in the same order: the picture must
    // not change (tests compare the two).
    void SetBatching(bool on) { batching_ = on; }
    MeshCache& meshes() { return meshes_; }
    const Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    // A shape as this view draws it: the mesh at the detail its size on screen asks for.
    struct Drawn {
        const DrawItem* item;
        MeshKey mesh;
        float depth;  // along the view direction
    };
    void Gather(const FrameContents& frame, const std::vector<DrawItem>& items, const CameraView& view,
                std::vector<Drawn>& out);
    // Draws `list` in its order, each run of neighbours on one mesh as one instanced draw;
    // `uploaded` when the last DrawRuns was of the same list, whose instances are still in place.
    void DrawRuns(const std::vector<Drawn>& list, bool uploaded = false);
    void DrawShadows(const FrameContents& frame, const CameraView& view);
    void SetLighting(const FrameContents& frame, const CameraView& view);
    // The surfaces' texture on its unit (other passes may have used it since).
    void BindSurfaces();
    // Shadows and backgrounds: unlit, unfogged, fading out from their middle.
    void SetShadowMode(bool on);
    void Upload(const std::vector<MeshInstance>& instances);
    void DrawMesh(const MeshKey& key, size_t first, size_t count);

    ShaderProgram lit_;
    struct Uniforms {
        GLint viewProjection, cameraPosition, lightDirection, lightColor, ambient, fogColor, fog, shadow;
        GLint lampPosition, lampColor, lampReach, sheenColor, drift;
    } uniforms_{};
    glm::vec2 fog_{0, 0};  // the view's fog scale and offset
    // The texture unit the surfaces stay bound to while the pass draws.
    static constexpr GLint kSurfaceUnit = 1;
    GlTexture surfaces_;
    MeshCache meshes_;
    GlBuffer instances_;
    size_t instanceCapacity_ = 0;
    bool batching_ = true;
    Stats stats_;
    std::vector<MeshInstance> scratch_;
    std::vector<Drawn> drawn_;
};
