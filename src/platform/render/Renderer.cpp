#include "platform/render/Renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"

Renderer::Renderer(Window& window) : window_(window) {
    std::string why;
    ready_ = world_.Init(window.gles(), why) && particles_.Init(window.gles(), why) && ui_.Init(window.gles(), why);
    if (!ready_) {
        error_ = "cannot draw: " + why;
        Log::Write(error_);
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
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene) {
        collector_.Collect(*scene, frame_);
        for (const Camera* camera : Camera::allCameras()) DrawCamera(*camera, w, h);
        glDisable(GL_SCISSOR_TEST);
        glViewport(window_.gameX(), window_.gameY(), w, h);
        ui_.Draw(*scene, w, h);
    }
    DrawNotice(w, h);
    ++framesDrawn_;
    TakeRequestedScreenshot();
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
    ui_.DrawNotice(notice_, static_cast<float>(std::max(0.0, 1 - age / kFlash)), width, height);
}

void Renderer::DrawCamera(const Camera& camera, int width, int height) {
    const Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    const Rect r = camera.pixelRect(screen);
    const int x = static_cast<int>(r.x + 0.5f), y = static_cast<int>(r.y + 0.5f);
    const int cw = static_cast<int>(r.xMax() + 0.5f) - x, ch = static_cast<int>(r.yMax() + 0.5f) - y;
    if (cw <= 0 || ch <= 0) return;
    // The camera clears and draws only its own rectangle, so a corner view lies over the main one.
    glViewport(window_.gameX() + x, window_.gameY() + y, cw, ch);
    glScissor(window_.gameX() + x, window_.gameY() + y, cw, ch);
    glEnable(GL_SCISSOR_TEST);
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Transform& t = camera.transform();
    CameraView view;
    view.viewProjection = camera.projectionMatrix(screen) * camera.viewMatrix();
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    view.forward = t.forward();
    view.cullingMask = camera.cullingMask;
    view.fog = camera.fog;
    world_.Draw(frame_, view);
    particles_.Draw(frame_, view);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!ready_ || framesDrawn_ == 0) {
        Log::Writef("screenshot {} not written: {}", path, ready_ ? "nothing drawn yet" : error_);
        return false;
    }
    std::string why;
    if (Screenshot::Save(path, window_.drawableWidth(), window_.drawableHeight(), why)) return true;
    Log::Writef("screenshot {} not written: {}", path, why);
    return false;
}

void Renderer::TakeRequestedScreenshot() {
    if (!window_.TakeScreenshotRequest()) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string path = Application::dataPath() + "/screenshots/quillmarsh-" + stamp + ".png";
    const bool saved = SaveScreenshot(path);
    if (saved) Log::Writef("screenshot saved to {}", path);
    // The frames after the shot say so on screen: the picture itself stays clean.
    notice_ = saved ? "Screenshot saved to " + path : "The screenshot could not be saved (see the log)";
    noticeSince_ = std::chrono::steady_clock::now();
}

Renderer& AddRenderer(Engine& engine, Window& window) { return engine.AddSubsystem<Renderer>(window); }
