#pragma once
// Sets an engine up as the game does (assets, input, screen, seed, components, services with a
// recording audio backend) and loads a level from scene text, for the level benchmarks.
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "GameComponents.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/runtime/GameServices.hpp"

// QM_ASSET_DIR in the environment measures another copy of the assets (an older level).
// `sceneText` is called once the assets path is set, since it may read the level's file.
template <typename SceneText>
void LoadBenchLevel(Engine& engine, SceneText sceneText) {
    Log::SetEchoToStderr(false);
    const char* assets = std::getenv("QM_ASSET_DIR");
    Application::SetAssetsPath(assets ? assets : QM_ASSET_DIR);
    Input::Reset();
    Screen::SetSize(1280, 720);
    Random::Seed(1);
    RegisterPlatformComponents();
    RegisterGameComponents();
    AddGameServices(engine, /*recordAudio=*/true);
    std::string error;
    auto scene = SceneLoader::FromText("Level1", sceneText(), "Level1 with a crowd", error);
    if (!scene) throw std::runtime_error(error);
    engine.SetScene(std::move(scene));
}

// A level's scene file as JSON (comments allowed), to be added to before it is loaded.
inline nlohmann::json ReadLevelFile(const std::string& name) {
    std::ifstream file(SceneFilePath(name));
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json level;
    std::string error;
    if (!JsonFile::Parse(text.str(), name, level, error, JsonFile::kAsset)) throw std::runtime_error(error);
    return level;
}
