// Cost of the interface pass alone under the software GL here, at 1280x720, over the real screens
// as the game shows them: the start screen (its backdrop of trees, reeds and moon glow, the title
// and the buttons), the level selection, the first rules page and Level1 with its HUD (bars,
// countdown card, banner, mini-map frame, stick and round buttons with their shadows and rims,
// the advert strip). Each frame is stepped untimed, then drawn with the renderer's pass times on;
// ms_ui is the interface pass's milliseconds per frame (waited for), ms_per_frame the whole frame.
//   bench_render_interface [--frame-png=DIR] [benchmark options]
// --frame-png keeps DIR/<scene>.png of each screen as measured.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchLevel.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 30;  // menus slide in and the level's banner is up

std::unique_ptr<Window> g_window;
std::string g_pngDir;

// One scene loaded as the game loads it, with the real renderer on the shared window.
struct Screen1280 {
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;

    explicit Screen1280(const std::string& scene) {
        engine = std::make_unique<Engine>();
        LoadBenchLevel(*engine, [&] { return ReadLevelFile(scene).dump(); });
        // Again under its own name, as the game loads it (the menus' scripts go by scene names).
        std::string error;
        auto loaded = SceneLoader::Load(scene, error);
        if (!loaded) throw std::runtime_error(error);
        engine->SetScene(std::move(loaded));
        engine->SetSceneLoader(SceneLoader::Load);
        renderer = &AddRenderer(*engine, *g_window);
        g_window->SetDrawing(false);
        for (int i = 0; i < kSettleFrames; ++i) engine->RunFrame(kFrame);
    }
    void Draw() {
        g_window->SetDrawing(true);
        renderer->Render();
        glFinish();
        g_window->SetDrawing(false);
    }
};

void BM_Interface(benchmark::State& state, const std::string& scene) {
    if (!g_window) {
        state.SkipWithError("no GL here");
        return;
    }
    Screen1280 screen(scene);
    if (!screen.renderer->ready()) {
        state.SkipWithError(screen.renderer->error().c_str());
        return;
    }
    screen.Draw();  // the first frame compiles what it draws
    if (!g_pngDir.empty()) screen.renderer->SaveScreenshot(g_pngDir + "/" + scene + ".png");
    screen.renderer->passTimes().SetEnabled(true);
    Clock::duration spent{};
    for (auto _ : state) {
        state.PauseTiming();
        screen.engine->RunFrame(kFrame);
        state.ResumeTiming();
        const auto start = Clock::now();
        screen.Draw();
        spent += Clock::now() - start;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = std::chrono::duration<double, std::milli>(spent).count() / frames;
    state.counters["ms_ui"] = screen.renderer->passTimes().AverageMs(PassTimes::Interface);
}
}  // namespace

int main(int argc, char** argv) {
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--frame-png=", 0) == 0) g_pngDir = a.substr(12);
        else argv[kept++] = argv[i];
    }
    std::string error;
    g_window = Window::Open(WindowOptions::Unseen(1280, 720), error);
    if (!g_window) std::printf("cannot draw here: %s\n", error.c_str());
    for (const char* scene : {"StartScreen", "levelScenes", "GameRule1", "Level1"})
        benchmark::RegisterBenchmark((std::string("BM_Interface/") + scene).c_str(), BM_Interface, std::string(scene))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    benchmark::Initialize(&kept, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
