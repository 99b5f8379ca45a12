// The window's own events: closing, minimising, the screenshot key; and the GLES route.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "GlHarness.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
// An event as the window system would send it to the game's window.
void PushWindowEvent(Uint8 what) {
    // Zeroing the event first leaves the fields not set here, such as the time stamp, at 0.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    // The id comes from the window whose GL context is current, so a window must be open with its
    // context current before this is called.
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}
// Queues the key only; nothing reacts to it until the next PumpEvents. The event carries no window
// id, unlike the window events above.
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}
}  // namespace

TEST(Window, MinimisedDrawsNothingUntilRestoredAndClosingIsSeen) {
    GlHarness h(64, 64);
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 0, -5});
    h.scene->Begin();
    h.window->PumpEvents();
    h.Frames(1);
    ASSERT_EQ(h.renderer->framesDrawn(), 1);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    h.window->PumpEvents();
    EXPECT_FALSE(h.window->canDraw());
    // The engine still runs three frames here, yet the count must stay at 1.
    h.Frames(3);
    EXPECT_EQ(h.renderer->framesDrawn(), 1);

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    h.window->PumpEvents();
    h.Frames(1);
    EXPECT_EQ(h.renderer->framesDrawn(), 2);

    // Looked at before the quit event too, so that minimising and restoring are seen not to count
    // as closing.
    EXPECT_FALSE(h.window->ShouldClose());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    h.window->PumpEvents();
    EXPECT_TRUE(h.window->ShouldClose());
}

TEST(Window, F12WritesAScreenshotIntoTheDataFolder) {
    GlHarness h(64, 64);
    SKIP_WITHOUT_GL(h);
    const auto dir = std::filesystem::temp_directory_path() / "quillmarsh_render_f12";
    // A picture left by an earlier run would be counted below and spoil the expected 1.
    std::filesystem::remove_all(dir);
    Application::SetDataDirectory(dir.string());
    h.AddCamera({0, 0, -5});
    h.scene->Begin();
    PushKey(SDLK_F12);
    h.window->PumpEvents();
    h.Frames(1);
    int pngs = 0;
    // Searching all subfolders keeps the count independent of where under the data folder the
    // picture goes.
    for (auto& f : std::filesystem::recursive_directory_iterator(dir))
        if (f.path().extension() == ".png") ++pngs;
    EXPECT_EQ(pngs, 1);
    h.Frames(1);  // the key asked for one picture, not one per frame
    pngs = 0;
    for (auto& f : std::filesystem::recursive_directory_iterator(dir))
        if (f.path().extension() == ".png") ++pngs;
    EXPECT_EQ(pngs, 1);
}

TEST(Window, F12RefusesALinkPlantedAtTheScreenshotsFolder) {
    GlHarness h(64, 64);
    SKIP_WITHOUT_GL(h);
    const auto dir = std::filesystem::temp_directory_path() / "quillmarsh_render_f12_link";
    const auto outside = std::filesystem::temp_directory_path() / "quillmarsh_render_f12_outside";
    // The outside folder has to exist and be empty, or the is_empty check at the end would prove
    // nothing.
    for (const auto& d : {dir, outside}) {
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
    }
    Application::SetDataDirectory(dir.string());
    // The link can only be made inside a folder that exists, and dataPath() is asked for only
    // after the data directory is set.
    std::filesystem::create_directories(Application::dataPath());
    std::filesystem::create_directory_symlink(outside, Application::dataPath() + "/screenshots");
    // From here on the log holds only what this start and the key press write, which is why
    // exactly one line is expected.
    Log::Clear();
    h.AddCamera({0, 0, -5});
    h.scene->Begin();
    PushKey(SDLK_F12);
    h.window->PumpEvents();
    h.Frames(1);
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("screenshots is a link"), std::string::npos) << Log::Lines()[0];
    // remove_all deletes a link itself and does not follow it, so the outside folder needs its own
    // removal.
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(outside);
}

TEST(Window, AnOpenGlEsContextDrawsTheSameShapes) {
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.gles = true;
    std::string why;
    auto window = Window::Open(o, why);
    if (!window) GTEST_SKIP() << "no OpenGL ES here: " << why;
    EXPECT_TRUE(window->gles());
    CoreHarness core;
    Renderer& renderer = AddRenderer(core.engine, *window);
    ASSERT_TRUE(renderer.ready()) << renderer.error();
    GameObject& cam = core.scene->CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -5});
    cam.AddComponent<Camera>();
    GameObject& box = core.scene->CreateObject("Box");
    box.AddComponent<MeshRenderer>().color = {1, 0, 0, 1};
    core.scene->Begin();
    core.Frames(1);
    // Starting from zeros, a read that fails leaves red at 0 and the check for more than 60 fails.
    uint8_t p[4] = {};
    // Pixel 32, 32 is the middle of the 64x64 window, where the box at the origin lies in front of
    // the camera at z -5.
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_GT(p[0], 60);
    EXPECT_LT(p[1], 30);
}
