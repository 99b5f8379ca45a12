#include "platform/render/Renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>
#include <span>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FightMarks.hpp"
#include "platform/render/ScreenTint.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"

Renderer::Renderer(Window& window) : window_(window) {
    std::string why;
    ready_ = world_.Init(window.gles(), why) && characters_.Init(window.gles(), why) && particles_.Init(window.gles(), why) && ui_.Init(window.gles(), why);
    look_.Init(window.gles());
    if (!ready_) {
        error_ = "cannot draw: " + why;
        Log::Write(error_);
    } else if (!smoothing_.Init(window.gles(), why)) {
        Log::Write("edges are drawn unsmoothed: " + why);
    }
}

void Renderer::Render() {
    if (!ready_ || !GlContextAlive() || !window_.canDraw()) return;
    const int w = window_.gameWidth(), h = window_.gameHeight();
    if (w <= 0 || h <= 0) return;
    Scene* scene = Engine::CurrentScene();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
    glClearColor(0, 0, 0, 1);
    // The black bars of a portrait window; the views' picture covers the rest of the screen.
    const bool bars = w != window_.drawableWidth() || h != window_.drawableHeight();
    const GLbitfield all = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    passTimes_.Start();
    if (!scene || bars) glClear(all);
    world_.ResetStats();
    characters_.ResetStats();
    if (scene) {
        look_.BeforeCollect(*scene);
        collector_.Collect(*scene, frame_);
        look_.AfterCollect(frame_);
        if (const Camera* eye = Camera::main()) {
            const Transform& t = eye->transform();
            fight_.AfterCollect(FightMarks::Current(), Time::time(), t.position(), t.right(), t.up(), frame_);
        }
        characters_.Prepare(frame_);
        const std::vector<UiDrawItem> uiItems = UiDrawList::Collect(*scene);
        passTimes_.Mark(PassTimes::Collect);
        // The views draw into the offscreen picture, which goes to the screen smoothed.
        offscreen_ = smoothing_.Begin(w, h);
        if (!offscreen_ && !bars) glClear(all);
        const std::vector<Camera*> cameras = Camera::allCameras();
        for (size_t i = 0; i < cameras.size(); ++i) {
            // Each later camera draws in a nearer slice of the depth range, so its shapes lie over
            // the views before it without clearing the depth under its rectangle.
            const float slice = 1.0f / static_cast<float>(cameras.size());
            SetDepthRange(1.0f - slice * static_cast<float>(i + 1), 1.0f - slice * static_cast<float>(i));
            DrawCamera(*cameras[i], w, h);
        }
        SetDepthRange(0, 1);
        // A see-through colour over the whole screen at the back of the interface is laid on as
        // the picture is smoothed, instead of being blended again over every pixel.
        const ScreenTint tint = offscreen_ && smoothing_.smooths() ? ScreenTint::Leading(uiItems, w, h) : ScreenTint{};
        if (offscreen_) smoothing_.Finish(window_.gameX(), window_.gameY(), tint.color);
        passTimes_.Mark(PassTimes::Smoothing);
        glDisable(GL_SCISSOR_TEST);
        glViewport(window_.gameX(), window_.gameY(), w, h);
        ui_.Draw(std::span(uiItems).subspan(tint.found() ? 1 : 0), w, h);
        passTimes_.Mark(PassTimes::Interface);
    }
    DrawNotice(w, h);
    ++framesDrawn_;
    TakeRequestedScreenshot();
}

void Renderer::SetDepthRange(float nearest, float farthest) {
    // OpenGL ES has only the float form, desktop GL 3.3 only the double one.
    if (window_.gles()) glDepthRangef(nearest, farthest);
    else glDepthRange(nearest, farthest);
}

void Renderer::DrawNotice(int width, int height) {
    if (notice_.empty()) return;
    const double age = std::chrono::duration<double>(std::chrono::steady_clock::now() - noticeSince_).count();
    constexpr double kFlash = 0.25, kShown = 4;
    if (age > kShown) {
        notice_.clear();
        return;
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(window_.gameX(), window_.gameY(), width, height);
    // The flash fades in a straight line: at 0.1 s its strength is 1 - 0.1 / 0.25 = 0.6, and from
    // 0.25 s on it is 0 while the text stays up to 4 s.
    ui_.DrawNotice(notice_, static_cast<float>(std::max(0.0, 1 - age / kFlash)), width, height);
}

void Renderer::DrawCamera(const Camera& camera, int width, int height) {
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    const Rect r = camera.pixelRect(screen);
    const int x = static_cast<int>(r.x + 0.5f), y = static_cast<int>(r.y + 0.5f);
    const int cw = static_cast<int>(r.xMax() + 0.5f) - x, ch = static_cast<int>(r.yMax() + 0.5f) - y;
    if (cw <= 0 || ch <= 0) return;
    // The camera clears and draws only its own rectangle, so a corner view lies over the main one.
    const int left = (offscreen_ ? 0 : window_.gameX()) + x, bottom = (offscreen_ ? 0 : window_.gameY()) + y;
    glViewport(left, bottom, cw, ch);
    const Color bg = look_.ClearColor(frame_, camera.backgroundColor, camera.fog, camera.orthographic);
    const bool wholePicture = offscreen_ || (width == window_.drawableWidth() && height == window_.drawableHeight());
    if (x == 0 && y == 0 && cw == width && ch == height && wholePicture) {
        // A whole-picture clear is nearly free: the driver only notes it for the tiles it draws.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        world_.FillBackground({bg.r, bg.g, bg.b, 1});
    }
    glScissor(left, bottom, cw, ch);
    glEnable(GL_SCISSOR_TEST);
    passTimes_.Mark(PassTimes::Clear);

    const Transform& t = camera.transform();
    CameraView view;
    const glm::mat4 projection = camera.projectionMatrix(screen);
    // A shake moves the drawing only, never the camera the rules read.
    const Vector2 shake = camera.orthographic ? Vector2(0) : FightEffects::ShakeOffset(FightMarks::Current(), Time::time());
    const Vector3 shift = t.right() * shake.x + t.up() * shake.y;
    view.viewProjection = projection * glm::translate(camera.viewMatrix(), -shift);
    view.position = t.position() + shift;
    view.right = t.right();
    view.up = t.up();
    view.forward = t.forward();
    view.cullingMask = camera.cullingMask;
    view.fog = camera.fog;
    view.orthographic = camera.orthographic;
    view.pixelScale = projection[1][1] * static_cast<float>(ch) * 0.5f;
    // The characters first: they stand nearest, and hide the ground behind them.
    characters_.Draw(frame_, view);
    world_.DrawSolid(frame_, view);
    passTimes_.Mark(PassTimes::Solid);
    // The sky lies behind everything: it fills only the pixels no solid shape covered.
    look_.DrawSky(frame_, view, camera.orthographic);
    passTimes_.Mark(PassTimes::Sky);
    world_.DrawOverlays(frame_, view);
    passTimes_.Mark(PassTimes::Overlays);
    particles_.Draw(frame_, view);
    passTimes_.Mark(PassTimes::Particles);
    // The faded shapes lay their depth, which would hide the sparks and see-through shapes
    // behind them were they drawn first.
    world_.DrawFaded(frame_, view);
    passTimes_.Mark(PassTimes::Overlays);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!ready_ || framesDrawn_ == 0) {
        Log::Writef("screenshot {} not written: {}", Log::Quote(path), ready_ ? "nothing drawn yet" : error_);
        return false;
    }
    std::string why;
    if (Screenshot::Save(path, window_.drawableWidth(), window_.drawableHeight(), why)) return true;
    Log::Writef("screenshot {} not written: {}", Log::Quote(path), why);
    return false;
}

void Renderer::TakeRequestedScreenshot() {
    if (!window_.TakeScreenshotRequest()) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string path = Application::dataPath() + "/screenshots/quillmarsh-" + stamp + ".png";
    // A link planted at the screenshots folder is refused, not written through.
    const std::string refused = OwnFiles::Refusal(path);
    if (!refused.empty()) Log::Write(refused);
    const bool saved = refused.empty() && SaveScreenshot(path);
    if (saved) Log::Writef("screenshot saved to {}", path);
    // The frames after the shot say so on screen: the picture itself stays clean.
    notice_ = saved ? "Screenshot saved to " + path : "The screenshot could not be saved (see the log)";
    noticeSince_ = std::chrono::steady_clock::now();
}

Renderer& AddRenderer(Engine& engine, Window& window) { return engine.AddSubsystem<Renderer>(window); }
