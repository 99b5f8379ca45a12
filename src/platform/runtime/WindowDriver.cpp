/*
 * Runs the game in a window from setup to exit status, or hands the whole run to the browser
 * driver in an Emscripten build. A failure with the folders, the window or the scene returns at
 * once with a line on stderr. After that the loop runs one engine frame per pass until the window
 * closes or a quit is requested. The result is 1 when the window cannot open, 2 when the folders,
 * scene, screenshot or dump fail, and 0 otherwise.
 */
#include "platform/runtime/WindowDriver.hpp"

#include <SDL.h>

#include <cstdio>

#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/BrowserDriver.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/runtime/StateDump.hpp"

int RunWindowed(const RunOptions& o) {
#ifdef __EMSCRIPTEN__
    return RunInBrowser(o);
#else
    if (const std::string bad = SetUpFolders(o.dataDir); !bad.empty()) {
        std::fprintf(stderr, "quillmarsh: %s\n", bad.c_str());
        return 2;
    }
    Random::Seed(o.seed);
    WindowOptions wo;
    wo.width = o.sizeGiven ? o.width : 0;
    wo.height = o.sizeGiven ? o.height : 0;
    wo.fullscreen = o.fullscreen;
    std::string error;
    auto window = Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "quillmarsh: cannot open the game window: %s (try --headless)\n", error.c_str());
        return 1;
    }
    // Declared after the window, so it is destroyed before it on return.
    Engine engine;
    Renderer* renderer = StartWindowedGame(engine, *window, o.scene, error);
    if (!renderer) {
        std::fprintf(stderr, "quillmarsh: %s\n", error.c_str());
        return 2;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int status = 0;
    bool servicesOpen = false;
    while (!window->ShouldClose() && !Application::quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Ticks are subtracted as integers and divided as doubles, so a large counter keeps its
        // precision: 160000 ticks at 10000000 per second give 0.016.
        const float real = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        window->PumpEvents();
        engine.RunFrame(real);
        // The last frame before closing is the one --screenshot keeps.
        if (!o.screenshot.empty() && (window->ShouldClose() || Application::quitRequested()) &&
            !renderer->SaveScreenshot(o.screenshot)) {
            std::fprintf(stderr, "quillmarsh: cannot write the screenshot to %s\n", Log::Quote(o.screenshot).c_str());
            status = 2;
        }
        window->Swap();
        // Waits for the first swap, so one frame has been presented before the services hold up
        // the loop.
        if (!servicesOpen) {
            OpenDeviceServices(engine);
            servicesOpen = true;
            last = SDL_GetPerformanceCounter();  // the game stood still while they opened
        }
    }
    if (std::string why; !o.dump.empty() && !WriteStateDump(engine, o.dump, why)) {
        std::fprintf(stderr, "quillmarsh: dump %s not written: %s\n", Log::Quote(o.dump).c_str(), why.c_str());
        status = 2;
    }
    return status;
#endif
}
