#pragma once
// Draws the active scene each frame: every enabled camera in order of depth into its part of
// the screen (clear, shapes, characters, shadows, see-through shapes, particles), then the interface.
#include <chrono>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/render/CharacterPass.hpp"
#include "platform/render/EdgeSmoothing.hpp"
#include "platform/render/FightEffects.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/ParticlePass.hpp"
#include "platform/render/PassTimes.hpp"
#include "platform/render/SceneCollector.hpp"
#include "platform/render/UiPass.hpp"
#include "platform/render/WorldLook.hpp"
#include "platform/render/WorldPass.hpp"

class Window;
class Camera;

// Destroy the engine before the window; a renderer left over after its window is gone draws
// nothing and leaves GL alone.
class Renderer : public Subsystem {
public:
    // Builds its shaders in the window's context; when they fail it logs why and draws nothing.
    explicit Renderer(Window& window);
    // False when the renderer cannot draw (the reason is in error()).
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void Render() override;
    // Writes the frame just drawn (call it before Window::Swap) to a PNG file.
    bool SaveScreenshot(const std::string& path);
    // Lets shadows find the ground under a caster (by default they lie at its lowest point).
    void SetGroundProbe(GroundProbe probe) { collector_.SetGroundProbe(std::move(probe)); }
    // Frames drawn so far (a minimised window draws none).
    int framesDrawn() const { return framesDrawn_; }
    // Shapes drawn in the last frame, for the benchmark's report.
    size_t lastShapeCount() const { return frame_.opaque.size() + frame_.transparent.size() + frame_.faded.size(); }
    // The draws, instances and triangles of the last frame's shapes and shadows, every camera's.
    const WorldPass::Stats& lastWorldStats() const { return world_.stats(); }
    // The same for the characters' skins.
    const CharacterPass::Stats& lastCharacterStats() const { return characters_.stats(); }
    // Smooth edges on the 3D views (on by default).
    void SetEdgeSmoothing(bool on) { smoothing_.SetEnabled(on); }
    // Shapes on one mesh drawn together (on by default); off, one draw each, for tests.
    void SetBatching(bool on) { world_.SetBatching(on); }
    // Per-pass drawing times (off by default: timing makes the driver finish each pass in turn).
    PassTimes& passTimes() { return passTimes_; }

private:
    void DrawCamera(const Camera& camera, int width, int height);
    void SetDepthRange(float nearest, float farthest);
    void TakeRequestedScreenshot();
    // The flash and the line that follow the screenshot key.
    void DrawNotice(int width, int height);

    Window& window_;
    bool ready_ = false;
    std::string error_;
    SceneCollector collector_;
    FrameContents frame_;
    WorldPass world_;
    CharacterPass characters_;
    EdgeSmoothing smoothing_;
    bool offscreen_ = false;  // this frame's views draw into smoothing_'s picture
    ParticlePass particles_;
    WorldLook look_;
    FightEffects fight_;
    UiPass ui_;
    PassTimes passTimes_;
    int framesDrawn_ = 0;
    std::string notice_;
    std::chrono::steady_clock::time_point noticeSince_;
};

// Adds a renderer for this window to the engine; check ready() to know whether it can draw.
Renderer& AddRenderer(Engine& engine, Window& window);
