#include "platform/runtime/BrowserDriver.hpp"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRaycaster.hpp"

namespace {
// Lives for the whole page: the browser keeps calling Frame after RunInBrowser has returned.
struct BrowserRun {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    double lastMs = 0;
    bool firstFrameShown = false;
    bool servicesOpen = false;
    bool covered = false;  // the page covers the game (a phone held upright, the game taken over)
};
BrowserRun* run = nullptr;

// A hidden tab is the game sent to the background, as on a phone: the game pauses.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    SDL_Event event{};
    event.type = e->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    return EM_FALSE;
}

void Frame() {
    // The page shows a frame once its callback returns: the services open on the next one.
    if (run->firstFrameShown && !run->servicesOpen) {
        OpenDeviceServices(*run->engine);
        run->servicesOpen = true;
        run->lastMs = emscripten_get_now();  // the game stood still while they opened
    }
    const double now = emscripten_get_now();
    const float real = static_cast<float>((now - run->lastMs) / 1000.0);
    run->lastMs = now;
    run->window->PumpEvents();
    // Covered, the game stays without the focus whatever the window says.
    if (run->covered && InputSystem::focused()) InputSystem::SetFocused(false);
    run->engine->RunFrame(real);
    run->firstFrameShown = true;
    // The page keeps the frame times and knows when the first frame is drawn.
    EM_ASM({ if (Module.onGameFrame) Module.onGameFrame($0); }, emscripten_get_now() - now);
    if (Application::quitRequested() || run->window->ShouldClose()) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onGameQuit) Module.onGameQuit(); });
    }
}
// The page shows why the game could not start in place of its loading bar.
int StartFailed(const std::string& why, int code) {
    std::fprintf(stderr, "quillmarsh: %s\n", why.c_str());
    EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(UTF8ToString($0)); }, why.c_str());
    return code;
}
}  // namespace

int RunInBrowser(const RunOptions& o) {
    if (const std::string bad = SetUpFolders(o.dataDir); !bad.empty()) return StartFailed(bad, 2);
    Random::Seed(o.seed);
    WindowOptions wo;
    wo.gles = true;  // WebGL2 is OpenGL ES 3.0
    wo.frameCap = 0;  // the browser paces the frames
    std::string error;
    auto window = Window::Open(wo, error);
    if (!window) return StartFailed("cannot draw on the page: " + error, 1);
    run = new BrowserRun{std::move(window), std::make_unique<Engine>(), emscripten_get_now()};
    if (!StartWindowedGame(*run->engine, *run->window, o.scene, error)) return StartFailed(error, 2);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}

// The running game's state dump as JSON text, for the page's test hook; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_state_json() {
    static std::string text;
    text = run ? DumpState(*run->engine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "{}";
    return text.c_str();
}

// The page's safe area (notch, rounded corners) as pixels kept clear on each edge of the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_set_safe_insets(int left, int top, int right, int bottom) {
    Screen::SetSafeInsets({left, top, right, bottom});
}

// The page covers the game (1: a phone held upright, the game taken over by another tab) or
// shows it again (0). Covered, the game loses the focus and so a level pauses; shown, it has the
// focus back when the tab is shown.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_set_covered(int covered) {
    if (!run) return;
    run->covered = covered != 0;
    EmscriptenVisibilityChangeEvent shown{};
    const bool visible = emscripten_get_visibility_status(&shown) == EMSCRIPTEN_RESULT_SUCCESS && !shown.hidden;
    InputSystem::SetFocused(!run->covered && visible);
}

// The smallest hit area of a control in canvas pixels, which the page works out from CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void qm_set_min_hit_size(float pixels) { UiRaycaster::SetMinimumHitSize(pixels); }

// The path of the control a press at this point of the canvas (fractions, top-left origin)
// goes to, or "" when none; the page's test hook checks hit areas with it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_control_at(float x, float y) {
    static std::string text;
    const Scene* scene = Engine::CurrentScene();
    const Vector2 at{x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
    const GameObject* control = scene ? UiRaycaster::HandlerAt(*scene, at) : nullptr;
    text = control ? ObjectPath(*control) : "";
    return text.c_str();
}

// Where a shown UI element lies on the page, as "[left, top, width, height]" in fractions of the
// canvas (top-left origin), or "" when the current scene shows no such element. The page's test
// hook aims its touches with it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qm_screen_rect(const char* path) {
    static std::string text;
    const Scene* scene = Engine::CurrentScene();
    const GameObject* object = scene ? scene->FindByPath(path) : nullptr;
    const RectTransform* rect = object && object->activeInHierarchy() ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return "";
    const Rect r = rect->screenRect();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    text = fmt::format("[{},{},{},{}]", r.x / w, 1.0f - r.yMax() / h, r.width / w, r.height / h);
    return text.c_str();
}
#endif
