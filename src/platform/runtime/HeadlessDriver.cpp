#include "platform/runtime/HeadlessDriver.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/runtime/TimelinePlayer.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

int Refuse(const std::string& line) {
    std::fprintf(stderr, "quillmarsh: %s\n", line.c_str());
    return 2;
}

// A hidden window on SDL's offscreen driver gives GL without a display; without GL the run
// still simulates and says it cannot draw.
std::unique_ptr<Window> OpenOffscreen(const RunOptions& o) {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.hidden = true;
    wo.vsync = false;
    wo.frameCap = 0;
    std::string error;
    auto window = Window::Open(wo, error);
    if (!window) Log::Writef("Headless run cannot draw: {}", error);
    return window;
}
}  // namespace

int RunHeadless(const RunOptions& o) {
    std::optional<TimelinePlayer> player;
    if (!o.input.empty()) {
        std::string error;
        auto timeline = Timeline::Load(o.input, error);
        if (!timeline) return Refuse(error);
        player.emplace(std::move(*timeline));
    }
    SetUpFolders(o.dataDir);
    Random::Seed(o.seed);
    Screen::SetSize(o.width, o.height);

    // The window outlives the engine: the renderer's GL objects go while the context exists.
    std::unique_ptr<Window> window;
    Engine engine;
    AddGameServices(engine, /*recordAudio=*/true);
    const bool wantsPictures = !o.screenshot.empty() || (player && player->wantsScreenshots());
    if (wantsPictures) window = OpenOffscreen(o);
    Renderer* renderer = nullptr;
    if (window) {
        renderer = &AddRenderer(engine, *window);
        LayShadowsOnSurfaces(*renderer);
        if (!renderer->ready()) Log::Writef("Headless run cannot draw: {}", renderer->error());
    }
    engine.SetSceneLoader(SceneLoader::Load);
    std::string loadError;
    auto first = SceneLoader::Load(o.scene, loadError);
    if (!first) return Refuse(loadError);
    engine.SetScene(std::move(first));

    auto shoot = [&](const std::string& path) {
        if (renderer && renderer->ready() && renderer->SaveScreenshot(path)) {
            std::printf("screenshot: %s\n", path.c_str());
        } else {
            Log::Writef("No screenshot {}: this run cannot draw", path);
        }
    };
    const long frames = std::lround(static_cast<double>(o.seconds) / kFrame);
    long frame = 0;
    for (; frame < frames && !Application::quitRequested(); ++frame) {
        const double now = static_cast<double>(frame) * kFrame;
        if (player) player->Apply(now);
        if (window) window->PumpEvents();
        engine.RunFrame(kFrame);
        if (player)
            for (const std::string& path : player->TakeScreenshots()) shoot(path);
    }
    if (!o.screenshot.empty()) shoot(o.screenshot);
    if (!o.dump.empty()) {
        std::ofstream out(o.dump);
        out << DumpState(engine).dump(2) << "\n";
        if (!out) return Refuse("cannot write the dump to " + o.dump);
    }
    std::printf("headless run: scene %s, %ld frames, %.2f s of game time%s%s\n", SceneManager::ActiveSceneName().c_str(),
                frame, Time::time(), o.dump.empty() ? "" : ", dump: ", o.dump.c_str());
    return 0;
}
