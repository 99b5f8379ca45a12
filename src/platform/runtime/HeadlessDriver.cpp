#include "platform/runtime/HeadlessDriver.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/HeadlessStart.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/runtime/TimelinePlayer.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

int Refuse(const std::string& line) {
    std::fprintf(stderr, "quillmarsh: %s\n", line.c_str());
    return 2;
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
    if (const std::string bad = PrepareHeadlessRun(o); !bad.empty()) return Refuse(bad);

    // The window outlives the engine: the renderer's GL objects go while the context exists.
    std::unique_ptr<Window> window;
    Engine engine;
    AddHeadlessServices(engine);
    const bool wantsPictures = !o.screenshot.empty() || (player && player->wantsScreenshots());
    Renderer* renderer = wantsPictures ? OpenOffscreenRenderer(engine, o, window) : nullptr;
    if (const std::string bad = LoadFirstScene(engine, o.scene); !bad.empty()) return Refuse(bad);

    // Only the frames kept as pictures are drawn; drawing changes nothing in the game.
    auto draw = [&](bool on) {
        if (window) window->SetDrawing(on);
    };
    long lastDrawn = -1;
    // Writes the frame just drawn; an empty answer, or the one line that says why it cannot be written.
    auto shoot = [&](const std::string& path) -> std::string {
        if (!renderer || !renderer->ready() || renderer->framesDrawn() == 0) {
            Log::Writef("No screenshot {}: this run cannot draw", Log::Quote(path));
            return {};
        }
        std::string why;
        if (!Screenshot::Save(path, window->drawableWidth(), window->drawableHeight(), why))
            return fmt::format("screenshot {} not written: {}", Log::Quote(path), why);
        std::printf("screenshot: %s\n", Log::Quote(path).c_str());
        std::fflush(stdout);  // a watcher learns at once how far the run has come
        return {};
    };
    const long frames = std::lround(static_cast<double>(o.seconds) / kFrame);
    long frame = 0;
    for (; frame < frames && !Application::quitRequested(); ++frame) {
        const double now = static_cast<double>(frame) * kFrame;
        if (player)
            if (const std::string bad = player->Apply(now); !bad.empty()) return Refuse(bad);
        if (window) window->PumpEvents();
        const bool kept = (player && player->screenshotsPending()) || (!o.screenshot.empty() && frame + 1 == frames);
        draw(kept);
        engine.RunFrame(kFrame);
        if (kept && window) {
            // No swap paces a headless run: wait for each drawn frame so none pile up in the driver.
            window->WaitForDrawing();
            lastDrawn = frame;
        }
        if (player)
            for (const std::string& path : player->TakeScreenshots())
                if (const std::string bad = shoot(path); !bad.empty()) return Refuse(bad);
    }
    if (!o.screenshot.empty()) {
        // A run the game ended early has not drawn its last frame yet.
        if (renderer && frame > 0 && lastDrawn != frame - 1) {
            draw(true);
            renderer->Render();
            window->WaitForDrawing();
        }
        if (const std::string bad = shoot(o.screenshot); !bad.empty()) return Refuse(bad);
    }
    if (std::string why; !o.dump.empty() && !WriteStateDump(engine, o.dump, why))
        return Refuse(fmt::format("dump {} not written: {}", Log::Quote(o.dump), why));
    std::printf("headless run: scene %s, %ld frames (%d drawn), %.2f s of game time%s%s\n",
                SceneManager::ActiveSceneName().c_str(), frame, renderer ? renderer->framesDrawn() : 0, Time::time(),
                o.dump.empty() ? "" : ", dump: ", Log::Quote(o.dump).c_str());
    return 0;
}
