#pragma once
// An engine with the input subsystem and an empty scene, stepped one frame at a time.
#include <SDL.h>

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"

struct InputHarness {
    Engine engine;
    InputSystem& input = engine.AddSubsystem<InputSystem>();
    InputHarness() {
        Log::SetEchoToStderr(false);
        Log::Clear();
        Screen::SetSize(1280, 720);
        Screen::ResetSafeArea();
        engine.SetScene(std::make_unique<Scene>("Test"));
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    void Send(const SDL_Event& e) { input.HandleSdlEvent(e); }
};
