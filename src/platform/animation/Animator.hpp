#pragma once
// The Animator component: runs an animator controller asset for its object. Parameters are set
// by name; clip events call operations by name on this object; a Rig on the same object takes the pose.
// Unknown parameter or state names in a call are ignored with one log line (per name and animator).
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/animation/AnimatorStateMachine.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

class AnimationSystem;

// The name of an animator controller asset ("Hero" for assets/animators/Hero.json).
struct AnimatorControllerName {
    std::string name;
    AnimatorControllerName() = default;
    AnimatorControllerName(std::string n) : name(std::move(n)) {}
    AnimatorControllerName(const char* n) : name(n) {}
    bool operator==(const AnimatorControllerName&) const = default;
};

// A scene file names the controller; a missing or malformed asset fails the load with its error.
template <>
struct FieldCodec<AnimatorControllerName> {
    static std::string Read(const nlohmann::json& j, AnimatorControllerName& v, RefResolver&, const char* f);
    static nlohmann::json Write(const AnimatorControllerName& v) { return v.name; }
};

// A parameter's name that keeps where the animator's controller holds it, for calls made every
// step: the name is looked up once per controller, not on each call.
class AnimatorParameterName {
public:
    explicit AnimatorParameterName(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    mutable uint64_t controller_ = 0;  // the serial of the controller `index_` was found in
    mutable int index_ = -1;
};

class Animator : public Component {
public:
    AnimatorControllerName controller;  // the asset this animator runs; "" runs nothing
    float speed = 1;                    // playback rate on top of the game's time scale

    // Parameters. A trigger stays set until a transition takes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const AnimatorParameterName& name);
    void ResetTrigger(const AnimatorParameterName& name);
    void SetBool(const AnimatorParameterName& name, bool value);
    // A bool's value, or whether a trigger is set.
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // The current state; during a transition, the state being entered.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& state) const;
    // Enters the state at once, at its start.
    void Play(const std::string& state);
    // Passes through the current state (1.5 = half-way through its second loop).
    float normalizedTime() const;
    bool isInTransition() const;
    // The blended rotation of a rig joint (identity when no clip moves it).
    Quaternion JointRotation(const std::string& joint) const;
    // Whether the controller loaded.
    bool hasController() const { return Machine() != nullptr; }
    // The running state machine (nullptr without a controller), for posing a rig.
    const AnimatorStateMachine* stateMachine() const { return Machine(); }

    // Moves the animation on by `dt` seconds of game time (the AnimationSystem's pass).
    void Advance(float dt);
    // Controller, state, time and every parameter, for the state dump.
    nlohmann::json StateJson() const;

    void OnEnable() override;
    void OnDisable() override;

    QM_COMPONENT(Animator, fields(controller, speed))

private:
    // The running machine, (re)built when `controller` names another asset; nullptr without one.
    AnimatorStateMachine* Machine() const;
    // The parameter's index when it exists with that type, else -1 and one log line per name.
    int Parameter(const std::string& name, AnimatorParameterType type, bool triggerToo = false) const;
    int Parameter(const AnimatorParameterName& name, AnimatorParameterType type) const;
    void WarnOnce(const std::string& key, const std::string& line) const;
    void Deliver(const AnimationEvent& e);

    mutable std::unique_ptr<AnimatorStateMachine> machine_;
    mutable std::string loadedName_;
    mutable bool loadTried_ = false;
    mutable std::set<std::string> warned_;
    AnimationSystem* system_ = nullptr;
};
