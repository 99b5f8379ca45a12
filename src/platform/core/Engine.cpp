#include "platform/core/Engine.hpp"

#include <algorithm>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

// previous_ keeps the engine that was current and the destructor restores it, so nested engines
// must be destroyed in reverse order of creation.
Engine::Engine() : previous_(current_) {
    current_ = this;
    Time::Reset();
}

Engine::~Engine() {
    if (scene_) {
        for (auto& [id, s] : subsystems_) s->SceneEnding(*scene_);
        scene_.reset();
    }
    // Subsystems go in reverse order of creation: later ones may use earlier ones.
    while (!subsystems_.empty()) subsystems_.pop_back();
    current_ = previous_;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!loader_) {
        Log::Writef("Cannot load scene '{}': no scene loader", name);
        return false;
    }
    std::string error;
    std::unique_ptr<Scene> next = loader_(name, error);
    if (!next) {
        Log::Write(error.empty() ? "Scene '" + name + "' could not be loaded" : error);
        return false;
    }
    // The old scene is untouched up to here, which is why a failed load leaves it running.
    ReplaceScene(std::move(next));
    return true;
}

Scene& Engine::SetScene(std::unique_ptr<Scene> scene) {
    ReplaceScene(std::move(scene));
    return *scene_;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    if (scene_) {
        for (auto& [id, s] : subsystems_) s->SceneEnding(*scene_);
        scene_->End();
        scene_.reset();
    }
    // A scene begins at normal speed, whatever the last one left running: a sequence that would
    // have restored it (a slowed kill's) ended with its scene.
    Time::RestoreNormalSpeed();
    scene_ = std::move(next);
    scene_->Begin();
    for (auto& [id, s] : subsystems_) s->SceneBegun(*scene_);
}

namespace {
template <typename F>
void ForEachLive(Scene& scene, unsigned bit, F&& call) {
    // Behaviours added during this pass wait for the next one.
    const auto& list = scene.behaviours();
    const size_t count = list.size();
    // An index survives the list reallocating when a callback adds a behaviour, and the second
    // bound covers a list that shrinks.
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Behaviour* b = list[i];
        if ((b->callbackMask() & bit) && b->started() && !b->isDestroyed() && b->isActiveAndEnabled())
            call(*b);
    }
}
}  // namespace

void Engine::RunFrame(float realSeconds) {
    if (!scene_) return;
    const float real = std::clamp(realSeconds, 0.0f, Time::maximumDeltaTime);
    Time::unscaledDeltaTime_ = real;
    Time::deltaTime_ = real * Time::timeScale_;
    Time::unscaledTime_ += real;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;

    for (auto& [id, s] : subsystems_) s->PollInput();
    // Scaled time is saved up: with a 0.02 s step at scale 1, a 0.05 s frame gives two steps, if
    // the cap allows, and leaves 0.01 s for the next frame.
    accumulator_ += static_cast<double>(real) * Time::timeScale_;
    PhysicsSteps();

    scene_->RunPendingStarts();
    ForEachLive(*scene_, Behaviour::kUpdate, [](Behaviour& b) { b.Update(); });
    scene_->sequences().ResumeDue(Time::time_, Time::frameCount_);
    for (auto& [id, s] : subsystems_) s->Animate(Time::deltaTime_);
    ForEachLive(*scene_, Behaviour::kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    for (auto& [id, s] : subsystems_) s->Render();
    EndOfFrame();
}

void Engine::PhysicsSteps() {
    int steps = 0;
    constexpr double kSlack = 1e-7;  // 0.02 s frames must give one step each, round-off or not
    // The time scale is read again before each step, so a callback that sets it to 0 stops the
    // remaining steps of this frame.
    while (Time::timeScale_ > 0 && accumulator_ + kSlack >= Time::fixedDeltaTime_ &&
           steps < Time::maximumStepsPerFrame) {
        const float dt = Time::fixedDeltaTime_;  // a change made during a step counts from the next
        Time::inFixedStep_ = true;
        scene_->RunPendingStarts();
        ForEachLive(*scene_, Behaviour::kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& [id, s] : subsystems_) s->BeforePhysicsStep();  // rigs take the pose this step meets
        for (auto& [id, s] : subsystems_) s->PhysicsStep(dt);
        Time::inFixedStep_ = false;
        accumulator_ -= dt;
        ++steps;
    }
    if (steps == Time::maximumStepsPerFrame) accumulator_ = 0;  // drop a backlog we cannot catch up
    // The slack can start a step up to 1e-7 s early, which leaves a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
}

void Engine::EndOfFrame() {
    scene_->FlushDestroyed();
    if (pendingLoad_.empty()) return;
    const std::string name = std::move(pendingLoad_);
    // Cleared before loading, so a request made while the new scene begins is kept for the next
    // frame's end, and a failed load is not retried.
    pendingLoad_.clear();
    LoadSceneNow(name);
}

void SceneManager::LoadScene(const std::string& name) {
    if (Engine* e = Engine::Current()) e->RequestSceneLoad(name);
}

std::string SceneManager::ActiveSceneName() {
    Scene* s = Engine::CurrentScene();
    return s ? s->name() : std::string();
}
