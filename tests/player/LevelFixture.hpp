#pragma once
// A small real level for the hero's and the play camera's tests: the Hero prefab on a ground
// slab with a walk zone, a block, a main camera, the on-screen joystick and the alert label,
// loaded through the real scene loader and stepped one physics step per frame.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "enemies/EnemyComponents.hpp"
#include "input_camera/Joystick.hpp"
#include "input_camera/Toucham.hpp"
#include "level/LevelComponents.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/GameServices.hpp"
#include "player/Hero.hpp"
#include "player/Layertriscript.hpp"
#include "player/PlayerComponents.hpp"

struct LevelOptions {
    std::string sceneName = "Level";  // the active scene's name
    Vector3 heroAt{0, 0, 0};
    float cameraYaw = 0;      // a level camera (no pitch) with this yaw...
    bool orbitCamera = false; // ...or the real orbit camera around the hero
    bool walkZone = true;     // a walk zone over the middle of the slab
    Vector3 girlAt{0, 0, 20};
    Vector2 padSize{300, 300};
    nlohmann::json extraObjects = nlohmann::json::array();  // more scene objects
};

class LevelFixture {
public:
    static constexpr float kStep = 0.02f;

    explicit LevelFixture(const LevelOptions& o = {}) {
        Log::SetEchoToStderr(false);
        Log::Clear();
        Application::SetAssetsPath(QM_ASSET_DIR);
        Input::Reset();
        Screen::SetSize(1920, 1080);
        Random::Seed(7);
        RegisterPlatformComponents();
        RegisterPlayerComponents();
        RegisterLevelComponents();
        RegisterEnemyComponents();
        AddGameServices(engine, /*recordAudio=*/true);
        std::string error;
        auto scene = SceneLoader::FromText(o.sceneName, SceneText(o), "fixture", error);
        if (!scene) throw std::runtime_error(error);
        engine.SetScene(std::move(scene));
        hero = Find("Player").GetComponent<Hero>();
        Frames(1);  // first enabling, and the hero settles on the slab
    }

    // Runs `n` frames of one physics step each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
    }
    GameObject& Find(const std::string& path) {
        GameObject* go = engine.scene()->FindByPath(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    Vector3 heroPosition() const { return hero->transform().position(); }
    Vector3 heroVelocity() const { return hero->Rbody->velocity(); }
    float heroYaw() const { return hero->transform().eulerAngles().y; }
    Joystick& joystick() { return *Find("Canvas/JoystickPad").GetComponent<Joystick>(); }
    // The pad's centre on the screen (the canvas is 1920x1080, one pixel per unit).
    Vector2 padCentre() const { return {300, 300}; }

    // A finger on the pad, `offset` pixels from its centre.
    void PressPad(const Vector2& offset) { Input::InjectTouch(0, TouchPhase::Began, padCentre() + offset); }
    void DragPad(const Vector2& offset) { Input::InjectTouch(0, TouchPhase::Moved, padCentre() + offset); }
    void ReleasePad() { Input::InjectTouch(0, TouchPhase::Ended, padCentre()); }

    Engine engine;
    Hero* hero = nullptr;

private:
    static nlohmann::json Rect(Vector2 anchor, Vector2 position, Vector2 size) {
        return {{"type", "RectTransform"}, {"anchorMin", {anchor.x, anchor.y}}, {"anchorMax", {anchor.x, anchor.y}},
                {"anchoredPosition", {position.x, position.y}}, {"sizeDelta", {size.x, size.y}}};
    }

    static std::string SceneText(const LevelOptions& o) {
        using nlohmann::json;
        json objects = json::array();
        objects.push_back({{"name", "Ground"}, {"layer", "Ground"}, {"position", {0, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 80}}}}}});
        // A block far from the zone, tall enough that its top is no ground.
        objects.push_back({{"name", "Block"}, {"layer", "Block"}, {"position", {20, 0.75, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {4, 1.5, 4}}}}}});
        if (o.walkZone)
            objects.push_back({{"name", "WalkZone"}, {"layer", "Trigger"}, {"position", {0, 1, 0}},
                               {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {24, 3, 24}}},
                                               {{"type", "Layertriscript"}}}}});
        json camera = {{"name", "MainCamera"}, {"tag", "MainCamera"}, {"position", {0, 3, -10}},
                       {"rotation", {0, o.cameraYaw, 0}}, {"components", {{{"type", "Camera"}}}}};
        if (o.orbitCamera) camera["components"].push_back({{"type", "Toucham"}, {"LookAt", "Player"}});
        objects.push_back(camera);
        for (const auto& extra : o.extraObjects) objects.push_back(extra);
        objects.push_back({{"name", "SwordlessTarget"}, {"active", false}});
        objects.push_back({{"name", "Blood"}});
        objects.push_back({{"name", "Girl"}, {"tag", "Girl"}, {"position", {o.girlAt.x, o.girlAt.y, o.girlAt.z}}});
        // The panel controller, with only the winning panel the walk to the girl opens.
        objects.push_back({{"name", "WinningPanel"}, {"active", false}});
        objects.push_back({{"name", "Panels"}, {"components", {{{"type", "PanelScript"}, {"WinningUI", "WinningPanel"}}}}});
        json knob = {{"name", "Knob"}, {"components", {Rect({0.5f, 0.5f}, {0, 0}, {120, 120}), {{"type", "Image"}}}}};
        json pad = {{"name", "JoystickPad"},
                    {"components", {Rect({0, 0}, {300, 300}, o.padSize), {{"type", "Image"}, {"shape", "circle"}},
                                    {{"type", "Joystick"}, {"Player", "Player"}}}},
                    {"children", {knob}}};
        json alertText = {{"name", "AlertText"},
                          {"components", {Rect({0.5f, 1}, {0, -100}, {900, 80}),
                                          {{"type", "Text"}, {"enabled", false}}}}};
        json alertImage = {{"name", "AlertImage"},
                           {"components", {Rect({0.5f, 1}, {0, -100}, {1000, 100}),
                                           {{"type", "Image"}, {"enabled", false}, {"raycastTarget", false}}}}};
        json healthFill = {{"name", "HealthFill"},
                           {"components", {Rect({0, 1}, {40, -60}, {600, 40}), {{"type", "Image"}, {"raycastTarget", false}}}}};
        objects.push_back({{"name", "Canvas"},
                           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                           {"children", {pad, alertImage, alertText, healthFill}}});
        objects.push_back({{"prefab", "Hero"},
                           {"position", {o.heroAt.x, o.heroAt.y, o.heroAt.z}},
                           {"overrides",
                            {{".", {{"Hero", {{"joystick", "Canvas/JoystickPad"}, {"target", "SwordlessTarget"},
                                              {"FPSBlood", "Blood"}, {"AlertText", "Canvas/AlertText"},
                                              {"AlertImage", "Canvas/AlertImage"}, {"Girl", "Girl"}, {"JoystickPanel", "Panels"}}},
                                    {"HealthBar", {{"CurrentHealthBar", "Canvas/HealthFill"}, {"FPSBlood", "Blood"}}}}}}}});
        return json{{"objects", objects}}.dump();
    }
};
