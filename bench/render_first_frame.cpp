// Time from process start to the first drawn frame of a scene, as the game starts it (window,
// services, renderer, scene, one frame waited for), against the same start with no window and
// no drawing. Each start is a fresh process of this program, timed from the spawn to the line
// it writes once its frame is finished, so the dynamic loader, GL's start-up and the shader
// compiles all count; then, as the game does, it opens the sound device and the game pads and
// says how long that took. Run it with MESA_SHADER_CACHE_DISABLE=true so every start compiles.
//   bench_render_first_frame [--scene=Level1] [--size=1560x720] [--runs=9] [--passes]
// prints the median and the fastest of the runs for both starts, the median processor time of
// the whole child process (steadier than the clock on a busy machine), and, for the last start of
// each, its own times and resident memory after the window, the services that the frame needs
// (no device yet), the renderer, the scene and the frame, then the time and memory after the
// sound device and the pads opened. With --passes the drawn starts also wait for the GL after
// each pass of the frame and give each pass's time (their median over the starts): in a first
// frame that is mostly the driver compiling code for each program and set of draw states.
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/PassTimes.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/GameServices.hpp"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

struct Options {
    std::string scene = "Level1";
    int width = 1560, height = 720;
    int runs = 9;
    bool child = false;
    bool draw = true;
    bool passes = false;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--scene=", 0) == 0) o.scene = a.substr(8);
        else if (a.rfind("--runs=", 0) == 0) o.runs = std::max(1, std::atoi(a.c_str() + 7));
        else if (a.rfind("--size=", 0) == 0) std::sscanf(a.c_str() + 7, "%dx%d", &o.width, &o.height);
        else if (a == "--child") o.child = true;
        else if (a == "--no-draw") o.draw = false;
        else if (a == "--passes") o.passes = true;
    }
    return o;
}

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The process's resident memory in MB (what it holds now), from the kernel's status file.
double ResidentMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return static_cast<double>(kb) / 1024.0;
}

// One start: what the game does before its first frame, then one line on stdout.
int StartOnce(const Options& o) {
    const Clock::time_point start = Clock::now();
    Log::SetEchoToStderr(false);
    Application::SetAssetsPath(QM_ASSET_DIR);
    Random::Seed(1);
    RegisterPlatformComponents();
    RegisterGameComponents();
    std::unique_ptr<Window> window;
    std::string error;
    if (o.draw) {
        window = Window::Open(WindowOptions::Unseen(o.width, o.height), error);
        if (!window) {
            std::printf("error %s\n", error.c_str());
            return 1;
        }
    } else {
        Screen::SetSize(o.width, o.height);
    }
    const double windowMs = MsSince(start), windowMb = ResidentMb();
    Engine engine;
    AddGameServices(engine, /*recordAudio=*/false);
    const double servicesMs = MsSince(start), servicesMb = ResidentMb();
    Renderer* renderer = nullptr;
    if (window) {
        renderer = &AddRenderer(engine, *window);
        LayShadowsOnSurfaces(*renderer);
        if (!renderer->ready()) {
            std::printf("error %s\n", renderer->error().c_str());
            return 1;
        }
    }
    const double rendererMs = MsSince(start), rendererMb = ResidentMb();
    engine.SetSceneLoader(SceneLoader::Load);
    auto scene = SceneLoader::Load(o.scene, error);
    if (!scene) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    engine.SetScene(std::move(scene));
    const double sceneMs = MsSince(start), sceneMb = ResidentMb();
    if (renderer) renderer->passTimes().SetEnabled(o.passes);
    engine.RunFrame(1.0f / 60.0f);
    if (window) glFinish();
    const double frameMs = MsSince(start);
    std::printf(
        "done ms: window %.1f services %.1f renderer %.1f scene %.1f frame %.1f; MB: %.1f %.1f %.1f %.1f %.1f; "
        "drawn %d",
        windowMs, servicesMs, rendererMs, sceneMs, frameMs, windowMb, servicesMb, rendererMb, sceneMb, ResidentMb(),
        renderer ? renderer->framesDrawn() : 0);
    if (renderer && o.passes)
        for (int p = 0; p < PassTimes::kCount; ++p)
            std::printf(" %s=%.1f", PassTimes::Name(static_cast<PassTimes::Pass>(p)),
                        renderer->passTimes().AverageMs(static_cast<PassTimes::Pass>(p)));
    std::printf("\n");
    std::fflush(stdout);
    const Clock::time_point devices = Clock::now();
    OpenDeviceServices(engine);
    std::printf("then the sound device and pads %.1f ms (%.1f MB)\n", MsSince(devices), ResidentMb());
    return 0;
}

struct Run {
    double ms = 0;     // spawn to the child's line
    double cpuMs = 0;  // processor time the child spent in all (to its exit)
    std::string line;  // the child's own phase times, from its main, and what it did after the frame
};

// Spawns this program as a child and times it until its line arrives.
bool SpawnOnce(const char* self, const Options& o, Run& run) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string scene = "--scene=" + o.scene;
    const std::string size = "--size=" + std::to_string(o.width) + "x" + std::to_string(o.height);
    std::vector<char*> args{const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(scene.c_str()),
                            const_cast<char*>(size.c_str())};
    if (!o.draw) args.push_back(const_cast<char*>("--no-draw"));
    if (o.passes) args.push_back(const_cast<char*>("--passes"));
    args.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') run.line += c;
    run.ms = MsSince(start);
    const bool done = run.line.rfind("done", 0) == 0;
    run.line += "; ";
    while (read(fds[0], &c, 1) == 1)
        if (c != '\n') run.line += c;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return done;
}

// The time a child gave for `pass` ("name=ms" in its line), or -1 when it gave none.
double PassMs(const std::string& line, PassTimes::Pass pass) {
    const std::string key = std::string(" ") + PassTimes::Name(pass) + "=";
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size());
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs `o.runs` starts and prints their median and fastest.
bool Measure(const char* self, const Options& o, const char* label, double& median) {
    std::vector<double> times, cpu;
    std::array<std::vector<double>, PassTimes::kCount> passes;
    std::string lastLine;
    for (int i = 0; i < o.runs; ++i) {
        Run run;
        if (!SpawnOnce(self, o, run)) {
            std::printf("%s: the start failed: %s\n", label, run.line.c_str());
            return false;
        }
        times.push_back(run.ms);
        cpu.push_back(run.cpuMs);
        for (int p = 0; p < PassTimes::kCount; ++p)
            if (const double ms = PassMs(run.line, static_cast<PassTimes::Pass>(p)); ms >= 0) passes[p].push_back(ms);
        lastLine = run.line;
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    median = times[times.size() / 2];
    std::printf("%-24s median %6.1f ms, fastest %6.1f ms; processor time median %6.1f ms, over %d starts\n  last: %s\n",
                label, median, times.front(), cpu[cpu.size() / 2], o.runs, lastLine.c_str());
    if (!passes[0].empty()) {
        std::printf("  passes of the frame, median ms:");
        for (int p = 0; p < PassTimes::kCount; ++p)
            std::printf(" %s %.1f", PassTimes::Name(static_cast<PassTimes::Pass>(p)), Median(passes[p]));
        std::printf("\n");
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    if (o.child) return StartOnce(o);
    std::printf("scene %s at %dx%d, shader cache %s\n", o.scene.c_str(), o.width, o.height,
                std::getenv("MESA_SHADER_CACHE_DISABLE") ? "disabled" : "enabled");
    const std::string self = "/proc/self/exe";
    double drawn = 0, bare = 0;
    Options bareOptions = o;
    bareOptions.draw = false;
    if (!Measure(self.c_str(), o, "first drawn frame", drawn) ||
        !Measure(self.c_str(), bareOptions, "first frame, no drawing", bare))
        return 1;
    std::printf("drawing adds %.1f ms\n", drawn - bare);
    return 0;
}
