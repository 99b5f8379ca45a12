#pragma once
// An engine with the animation system and one object running the test fighter controller
// (assets/animators/test_fighter.json), plus a probe that records the clip events it receives.
#include <string>
#include <utility>
#include <vector>

#include "core/Harness.hpp"
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/app/Application.hpp"

// Receives the fighter's clip events ("OnStep" with a text) and notes the game time of each.
class EventProbe : public Behaviour {
public:
    std::vector<std::pair<std::string, double>> got;
    void OnStep(std::string what) { got.emplace_back(std::move(what), Time::time()); }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& [w, t] : got) n += w == what;
        return n;
    }
    QM_COMPONENT(EventProbe, ops(OnStep))
};

struct AnimationHarness : CoreHarness {
    AnimationSystem* system = nullptr;
    GameObject* fighter = nullptr;
    EventProbe* probe = nullptr;
    Animator* anim = nullptr;

    AnimationHarness() {
        Application::SetAssetsPath(QM_ASSET_DIR);
        system = &engine.AddSubsystem<AnimationSystem>();
        fighter = &scene->CreateObject("Fighter");
        probe = &fighter->AddComponent<EventProbe>();
        anim = &fighter->AddComponent<Animator>();
        anim->controller = "test_fighter";
    }
    // Runs frames of `dt` real seconds until `seconds` of real time have passed.
    void Seconds(float seconds, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        for (auto& l : Log::Lines()) n += l.find(text) != std::string::npos;
        return n;
    }
};
