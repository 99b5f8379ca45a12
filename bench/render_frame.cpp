// Frame time of a busy level under the software GL here: 50 jointed characters, a ground,
// 30 props, particle bursts, a mini-map view and the full in-level interface at 1280x720, as a
// share of the 16.7 ms a 60 Hz frame may take; and the time from process start to the first
// drawn frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Rig.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
constexpr double kBudgetMs = 1000.0 / 60.0;

Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, a};
}

GameObject& Part(Scene& s, const char* name, Transform& parent, Vector3 pos, PrimitiveType type = PrimitiveType::Box,
                 Vector3 size = {0, 0, 0}, unsigned color = 0) {
    GameObject& go = s.CreateObject(name, &parent);
    go.transform().SetLocalPosition(pos);
    if (color) {
        MeshRenderer& mr = go.AddComponent<MeshRenderer>();
        mr.primitive = type;
        mr.size = size;
        mr.color = Hex(color);
    }
    return go;
}

// A jointed fighter posed by the hero's clips: 15 shapes on the joints the clips turn.
void Character(Scene& s, Vector3 at, unsigned shirt, unsigned skin) {
    GameObject& root = s.CreateObject("Fighter");
    root.transform().SetPosition(at);
    // Its dot on the mini-map.
    GameObject& marker = Part(s, "Marker", root.transform(), {0, 3, 0}, PrimitiveType::Plane, {0.8f, 1, 0.8f}, 0xB5302F);
    marker.layer = LayerFromName("Minimap");
    root.AddComponent<Animator>().controller = "Hero";
    root.AddComponent<Rig>().shadowRadius = 0.5f;
    Transform& body = Part(s, "Body", root.transform(), {0, 0, 0}).transform();
    Transform& hips = Part(s, "Hips", body, {0, 0.95f, 0}).transform();
    Part(s, "Pelvis", hips, {0, 0, 0}, PrimitiveType::Box, {0.4f, 0.18f, 0.23f}, 0x3B3024);
    Transform& spine = Part(s, "Spine", hips, {0, 0.02f, 0}).transform();
    Part(s, "Torso", spine, {0, 0.28f, 0}, PrimitiveType::Box, {0.44f, 0.52f, 0.25f}, shirt);
    Transform& head = Part(s, "Head", spine, {0, 0.6f, 0}).transform();
    Part(s, "Face", head, {0, 0.17f, 0}, PrimitiveType::Sphere, {0.27f, 0.29f, 0.27f}, skin);
    for (float side : {-1.0f, 1.0f}) {
        const bool right = side > 0;
        Transform& shoulder = Part(s, right ? "ShoulderR" : "ShoulderL", spine, {0.29f * side, 0.5f, 0}).transform();
        Part(s, "UpperArm", shoulder, {0, -0.14f, 0}, PrimitiveType::Capsule, {0.13f, 0.34f, 0.13f}, shirt);
        Transform& elbow = Part(s, right ? "ElbowR" : "ElbowL", shoulder, {0, -0.3f, 0}).transform();
        Part(s, "Forearm", elbow, {0, -0.13f, 0}, PrimitiveType::Capsule, {0.11f, 0.3f, 0.11f}, skin);
        if (right) Part(s, "Blade", elbow, {0, -0.27f, 0.6f}, PrimitiveType::Box, {0.06f, 0.02f, 1.0f}, 0xD8DEE6);
        Transform& hip = Part(s, right ? "HipR" : "HipL", hips, {0.12f * side, -0.05f, 0}).transform();
        Part(s, "Thigh", hip, {0, -0.2f, 0}, PrimitiveType::Capsule, {0.16f, 0.42f, 0.16f}, 0x3B3024);
        Transform& knee = Part(s, right ? "KneeR" : "KneeL", hip, {0, -0.42f, 0}).transform();
        Part(s, "Shin", knee, {0, -0.2f, 0}, PrimitiveType::Capsule, {0.14f, 0.4f, 0.14f}, 0x4A3B2C);
    }
}

void Prop(Scene& s, int i) {
    const float x = static_cast<float>((i * 37) % 60) - 30, z = static_cast<float>((i * 23) % 50) - 10;
    GameObject& go = s.CreateObject("Prop");
    go.transform().SetPosition({x, 0, z});
    if (i % 3 == 0) {
        Part(s, "Trunk", go.transform(), {0, 1.5f, 0}, PrimitiveType::Cylinder, {0.4f, 3, 0.4f}, 0x4A3B2C);
        Part(s, "Crown", go.transform(), {0, 3.5f, 0}, PrimitiveType::Cone, {2.2f, 2.5f, 2.2f}, 0x2F4A2B);
    } else if (i % 3 == 1) {
        MeshRenderer& mr = go.AddComponent<MeshRenderer>();
        mr.primitive = PrimitiveType::Sphere;
        mr.size = {1.4f, 0.9f, 1.2f};
        mr.color = Hex(0x7A7A70);
        mr.castShadow = true;
    } else {
        Part(s, "Wall", go.transform(), {0, 1, 0}, PrimitiveType::Box, {4, 2, 0.6f}, 0x7A7A70);
    }
}

GameObject& Ui(Scene& s, Transform& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
               ImageShape shape, Color color) {
    GameObject& go = s.CreateObject(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    Image& img = go.AddComponent<Image>();
    img.shape = shape;
    img.color = color;
    return go;
}

void Label(Scene& s, Transform& parent, const char* text, Vector2 anchor, Vector2 pos, int fontSize) {
    GameObject& go = s.CreateObject("Label", &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = {900, 120};
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.outline = true;
}

void Interface(Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Transform& c = canvas.transform();
    const Color glass{1, 1, 1, 0.45f};
    Ui(s, c, "JoystickPad", {0, 0}, {260, 260}, {320, 320}, ImageShape::Ring, glass);
    Ui(s, c, "Knob", {0, 0}, {260, 260}, {140, 140}, ImageShape::Circle, glass);
    const ImageShape icons[] = {ImageShape::Sword, ImageShape::Sword, ImageShape::Spin, ImageShape::Jump,
                                ImageShape::Shield};
    for (int i = 0; i < 5; ++i) {
        const Vector2 pos{-180.0f - 190.0f * static_cast<float>(i % 3), 180.0f + 190.0f * static_cast<float>(i / 3)};
        Transform& b = Ui(s, c, "Button", {1, 0}, pos, {170, 170}, ImageShape::Circle, {0.11f, 0.12f, 0.15f, 0.6f}).transform();
        Ui(s, b, "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100}, icons[i], {1, 1, 1, 0.9f});
    }
    Transform& bar = Ui(s, c, "HealthBack", {0, 1}, {330, -70}, {560, 44}, ImageShape::Rounded, Hex(0x1B1F27, 0.9f)).transform();
    Ui(s, bar, "Health", {0.5f, 0.5f}, {0, 0}, {540, 28}, ImageShape::Rounded, Hex(0xB5302F));
    Ui(s, c, "Pause", {1, 1}, {-90, -90}, {110, 110}, ImageShape::Pause, {1, 1, 1, 0.8f});
    Label(s, c, "02:47", {0.5f, 1}, {0, -70}, 56);
    Label(s, c, "Find the Your Lover Place to release her...", {0.5f, 0.5f}, {0, 200}, 40);
}

struct BusyLevel {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    std::string error;

    bool Open() {
        Log::SetEchoToStderr(false);
        Application::SetAssetsPath(QM_ASSET_DIR);
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        o.frameCap = 0;
        window = Window::Open(o, error);
        if (!window) return false;
        engine = std::make_unique<Engine>();
        engine->AddSubsystem<AnimationSystem>();
        engine->AddSubsystem<ParticleSimulation>();
        renderer = &AddRenderer(*engine, *window);
        if (!renderer->ready()) {
            error = renderer->error();
            return false;
        }
        Scene& s = engine->SetScene(std::make_unique<Scene>("Busy"));
        Build(s);
        return true;
    }
    void Build(Scene& s) {
        GameObject& cam = s.CreateObject("MainCamera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 9, -16});
        cam.transform().SetEulerAngles({28, 0, 0});
        cam.AddComponent<Camera>().cullingMask = {~LayerMask::Of(LayerFromName("Minimap")).value};
        GameObject& mini = s.CreateObject("MiniMapCamera");
        mini.transform().SetPosition({0, 40, 5});
        mini.transform().SetEulerAngles({90, 0, 0});
        Camera& mc = mini.AddComponent<Camera>();
        mc.depth = 1;
        mc.rect = {0.78f, 0.62f, 0.2f, 0.34f};
        mc.cullingMask = {LayerMask::Of(LayerFromName("Minimap")).value | LayerMask::Of(LayerFromName("Ground")).value};
        GameObject& sun = s.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        sun.AddComponent<RenderSettings>();
        GameObject& ground = s.CreateObject("Ground");
        ground.layer = LayerFromName("Ground");
        MeshRenderer& g = ground.AddComponent<MeshRenderer>();
        g.primitive = PrimitiveType::Plane;
        g.size = {80, 1, 80};
        g.color = Hex(0x3E5B3A);
        const unsigned shirts[] = {0x2F6FB5, 0x6B5B3A, 0x1E2A4A, 0x7A1E2B, 0x5A2A22};
        const unsigned skins[] = {0xD9A877, 0x7D8F6A, 0x7D8F6A, 0xB9C2B0, 0x5A2A22};
        for (int i = 0; i < 50; ++i)
            Character(s, {static_cast<float>(i % 10) * 2.2f - 10, 0, static_cast<float>(i / 10) * 2.5f}, shirts[i % 5],
                      skins[i % 5]);
        for (int i = 0; i < 30; ++i) Prop(s, i);
        for (int i = 0; i < 6; ++i) {
            GameObject& fx = s.CreateObject("Blood");
            fx.transform().SetPosition({static_cast<float>(i) * 3 - 8, 1.2f, 3});
            ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
            ps.count = 40;
            ps.lifetime = 0.8f;
            bursts.push_back(&ps);
        }
        Interface(s);
        s.Begin();
    }
    // One frame, waited for: llvmpipe draws when the frame is finished, not when it is asked.
    // Finished bursts start again, so blood is always flying.
    void Frame() {
        for (ParticleSystem* ps : bursts)
            if (!ps->isPlaying()) ps->Play();
        engine->RunFrame(1.0f / 60.0f);
        glFinish();
    }
    std::vector<ParticleSystem*> bursts;
};

std::unique_ptr<BusyLevel> g_level;

void BM_BusyLevelFrame(benchmark::State& state) {
    if (!g_level) {
        state.SkipWithError("no GL here");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) g_level->Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["share_of_16.7ms"] = ms / kBudgetMs;
    state.counters["shapes"] = static_cast<double>(g_level->renderer->lastShapeCount());
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}  // namespace

int main(int argc, char** argv) {
    g_level = std::make_unique<BusyLevel>();
    if (g_level->Open()) {
        g_level->Frame();
        const double firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
        std::printf("GL: %s\nprocess start to first drawn frame: %.1f ms\n", g_level->window->glDescription().c_str(),
                    firstFrameMs);
        // --frame-png=PATH keeps a picture of the first frame, to look at what was measured.
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind("--frame-png=", 0) == 0) g_level->renderer->SaveScreenshot(argv[i] + 12);
    } else {
        std::printf("cannot draw here: %s\n", g_level->error.c_str());
        g_level.reset();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_level.reset();
    return 0;
}
