#pragma once
// A small engine with an empty scene, stepped at a fixed frame time.
#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

struct CoreHarness {
    Engine engine;
    Scene* scene = nullptr;
    CoreHarness() {
        Log::SetEchoToStderr(false);
        Log::Clear();
        scene = &engine.SetScene(std::make_unique<Scene>("Test"));
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
};
