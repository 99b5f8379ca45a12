/*
 * Sets up a run that shows no window. Process-wide settings go first into static classes
 * (Application, Random, Window, Screen); services, renderer and first scene go into the Engine the
 * caller passes in. Functions returning text hand back an empty string on success and one line of
 * reason otherwise.
 */
#include "platform/runtime/HeadlessStart.hpp"

#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/GameServices.hpp"

std::string PrepareHeadlessRun(const RunOptions& o) {
    Application::SetHeadless(true);
    if (std::string bad = SetUpFolders(o.dataDir); !bad.empty()) return bad;
    Random::Seed(o.seed);
    // The same game area with or without pictures: a portrait size keeps the game landscape.
    int gameWidth = 0, gameHeight = 0;
    Window::GameSize(o.width, o.height, gameWidth, gameHeight);
    Screen::SetSize(gameWidth, gameHeight);
    return {};
}

void AddHeadlessServices(Engine& engine) {
    AddGameServices(engine, /*recordAudio=*/true);
    engine.SetSceneLoader(SceneLoader::Load);
}

// A non-null result only means that the window opened: a renderer that is not ready is logged and
// still returned, so check its ready() before relying on pictures. The caller owns the window
// through `window`, while the renderer is reached by plain pointer.
Renderer* OpenOffscreenRenderer(Engine& engine, const RunOptions& o, std::unique_ptr<Window>& window) {
    std::string error;
    window = Window::Open(WindowOptions::Unseen(o.width, o.height), error);
    if (!window) {
        Log::Writef("Headless run cannot draw: {}", error);
        return nullptr;
    }
    Renderer& renderer = AddRenderer(engine, *window);
    LayShadowsOnSurfaces(renderer);
    if (!renderer.ready()) Log::Writef("Headless run cannot draw: {}", renderer.error());
    return &renderer;
}

std::string LoadFirstScene(Engine& engine, const std::string& scene) {
    std::string error;
    auto first = SceneLoader::Load(scene, error);
    if (!first) return error;
    engine.SetScene(std::move(first));
    return {};
}
