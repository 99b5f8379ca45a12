#pragma once
// An engine with input and UI routing and a scene holding one canvas; controls are added in code.
#include <memory>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

struct UiHarness {
    Engine engine;
    InputSystem& input = engine.AddSubsystem<InputSystem>();
    UiSystem& ui = engine.AddSubsystem<UiSystem>();
    Scene* scene = nullptr;
    GameObject* canvas = nullptr;

    explicit UiHarness(int width = 1920, int height = 1080) {
        Log::SetEchoToStderr(false);
        Log::Clear();
        Screen::SetSize(width, height);
        Screen::ResetSafeArea();
        scene = &engine.SetScene(std::make_unique<Scene>("Test"));
        canvas = &scene->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    ~UiHarness() { Screen::SetSize(1280, 720); }

    // A rectangle of `size` whose lower-left corner sits at `corner` in canvas units (the
    // canvas's lower-left is 0,0), with an image on it.
    GameObject& Control(const std::string& name, Vector2 corner, Vector2 size, GameObject* parent = nullptr) {
        GameObject& go = scene->CreateObject(name, &(parent ? *parent : *canvas).transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = corner;
        rt.sizeDelta = size;
        go.AddComponent<Image>();
        return go;
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    void Touch(int finger, TouchPhase phase, Vector2 at) {
        Input::InjectTouch(finger, phase, at);
        Frame();
    }
};
