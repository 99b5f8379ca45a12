#pragma once
// The frame loop. One frame per RunFrame() call, on one thread, in a fixed order:
// input, physics steps, frame step, sequences, animators, late step, render, end of frame.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Scene.hpp"

// An engine service that plugs into the frame (physics, animation, audio, input, UI, render).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Start of the frame: events, touches, axes, UI routing.
    virtual void PollInput() {}
    // After every behaviour's physics step, before any world step: what that step must see
    // (jointed characters take their pose).
    virtual void BeforePhysicsStep() {}
    // After every behaviour's physics step: the world step and its trigger callbacks.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the frame step and the sequences: animators, particles (scaled frame time).
    virtual void Animate(float /*dt*/) {}
    // After the late step: draw.
    virtual void Render() {}
    // The active scene is about to be replaced or has just begun.
    virtual void SceneEnding(Scene&) {}
    virtual void SceneBegun(Scene&) {}
    // Adds this service's part of the headless state dump (sounds played, ...).
    virtual void DumpState(nlohmann::json& /*out*/) const {}
};

// Builds a scene by name; on failure returns nullptr and fills `error` with one line.
using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the one most recently made), or nullptr.
    static Engine* Current() { return current_; }
    static Scene* CurrentScene() { return current_ ? current_->scene_.get() : nullptr; }

    template <typename T, typename... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <typename T>
    T* GetSubsystem() const {
        for (auto& [id, s] : subsystems_)
            if (id == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        return nullptr;
    }
    template <typename T>
    static T* Service() { return current_ ? current_->GetSubsystem<T>() : nullptr; }

    void SetSceneLoader(SceneFactory loader) { loader_ = std::move(loader); }
    // Loads and begins a scene at once (start-up and tests); false and a log line on failure.
    bool LoadSceneNow(const std::string& name);
    // Makes this scene the active one at once (tests that build scenes in code).
    Scene& SetScene(std::unique_ptr<Scene> scene);
    // Replaces the scene at the end of this frame; a failed load keeps the current scene.
    void RequestSceneLoad(const std::string& name) { pendingLoad_ = name; }
    Scene* scene() const { return scene_.get(); }
    // Every service, in the order added (the state dump walks them).
    template <typename F>
    void ForEachSubsystem(F&& f) const {
        for (auto& [id, s] : subsystems_) f(*s);
    }

    // Runs one frame that took `realSeconds` of real time.
    void RunFrame(float realSeconds);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

private:
    void PhysicsSteps();
    void EndOfFrame();
    void ReplaceScene(std::unique_ptr<Scene> next);

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
    std::unique_ptr<Scene> scene_;
    SceneFactory loader_;
    std::string pendingLoad_;
    double accumulator_ = 0;
    bool quit_ = false;
};

// Scene changes as the game asks for them.
class SceneManager {
public:
    // Loads the named scene at the end of this frame, replacing the current one.
    static void LoadScene(const std::string& name);
    // The name of the active scene ("" when there is none).
    static std::string ActiveSceneName();
};
