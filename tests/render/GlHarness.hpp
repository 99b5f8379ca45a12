#pragma once
// An engine with a hidden window and a renderer (the EGL offscreen driver when there is no
// display), and a way to read back what it drew. Tests skip when this machine has no GL.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <epoxy/gl.h>
#include <memory>

#include "core/Harness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

struct GlHarness {
    // The window outlives the engine, so the renderer's GL objects go while the context exists.
    std::string whyNot;
    std::unique_ptr<Window> window;
    CoreHarness core;
    Engine& engine = core.engine;
    Scene* scene = core.scene;
    Renderer* renderer = nullptr;

    explicit GlHarness(int width = 320, int height = 240) {
        window = Window::Open(WindowOptions::Unseen(width, height), whyNot);
        if (!window) return;
        renderer = &AddRenderer(engine, *window);
        if (!renderer->ready()) whyNot = renderer->error();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { core.Frames(n, dt); }
    bool canDraw() const { return window && renderer && renderer->ready(); }

    // A camera at `pos` looking along `euler`, tagged as the main camera.
    Camera& AddCamera(const Vector3& pos, const Vector3& euler = {0, 0, 0}) {
        GameObject& go = scene->CreateObject("Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(pos);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    // The pixel at x, y (origin bottom left) of the frame just drawn.
    std::array<int, 3> Pixel(int x, int y) const {
        uint8_t p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

// Whether each of `p`'s channels is within `tol` of `want`'s.
inline bool Near(const std::array<int, 3>& p, const std::array<int, 3>& want, int tol = 6) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > tol) return false;
    return true;
}
// A clearly red pixel (blood, an enemy's marker).
inline bool IsRed(const std::array<int, 3>& p) { return p[0] > 60 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }

#define SKIP_WITHOUT_GL(h) \
    if (!(h).canDraw()) GTEST_SKIP() << "no GL on this machine: " << (h).whyNot
