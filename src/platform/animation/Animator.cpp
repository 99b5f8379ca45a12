/*
 * Drives an AnimatorStateMachine built from the asset that controller names, and gives other
 * components name-based access to its parameters and states. Public calls go through Machine(),
 * which builds the machine on first use and again when the name changes, so a call may come before
 * the first Advance. Parameter calls then pass through Parameter(), which checks name and type and
 * gives an index into the machine's values. AnimationSystem calls Advance once a frame; the
 * machine hands due clip events back to Deliver, which sends them to the game object. Misses go to
 * the log through WarnOnce and otherwise do nothing.
 */
#include "platform/animation/Animator.hpp"

#include "platform/animation/AnimationSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace {
// currentStateName returns a reference, so the case without a machine needs a string that outlives
// the call.
const std::string kNoState;
}  // namespace

// Loads the asset just to test it, so a bad name fails the scene load rather than the first frame.
// The controller goes into the cache, where Machine() later finds it by the same name. On an error
// v keeps its old value; an empty name is accepted and means no controller.
std::string FieldCodec<AnimatorControllerName>::Read(const nlohmann::json& j, AnimatorControllerName& v, RefResolver&,
                                                     const char* f) {
    if (!j.is_string()) return ExpectedKind(f, "an animator controller name", j);
    const std::string name = j.get<std::string>();
    if (!name.empty()) {
        std::string error;
        if (!AnimatorController::Load(name, error)) return fmt::format("field '{}': {}", f, error);
    }
    v.name = name;
    return {};
}

// Compares names on each call and touches the cache or disk only when the name differs from the
// last one tried. A new name drops the old machine together with its state and parameter values.
AnimatorStateMachine* Animator::Machine() const {
    if (loadTried_ && loadedName_ == controller.name) return machine_.get();
    // Both marks are set before the load, so a failed load is remembered too: later calls return
    // nullptr at once, without reading the file or logging again until the name changes.
    loadTried_ = true;
    loadedName_ = controller.name;
    machine_.reset();
    if (controller.name.empty()) return nullptr;
    std::string error;
    if (auto c = AnimatorController::Load(controller.name, error))
        machine_ = std::make_unique<AnimatorStateMachine>(std::move(c));
    else
        Log::Writef("Animator on '{}': {}", ObjectPath(gameObject()), error);
    return machine_.get();
}

// The insert succeeds only for a key not seen before on this animator. The prefixes "p:", "s:" and
// "e:" keep a parameter, a state and an event of the same name from silencing one another.
void Animator::WarnOnce(const std::string& key, const std::string& line) const {
    if (warned_.insert(key).second) Log::Writef("Animator on '{}': {}", ObjectPath(gameObject()), line);
}

// Gives -1 without a log line when there is no machine, since Machine() has already logged a
// failed load. With triggerToo a trigger also passes, which lets GetBool read one.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, bool triggerToo) const {
    AnimatorStateMachine* m = Machine();
    if (!m) return -1;
    const int idx = m->controller().FindParameter(name);
    if (idx >= 0) {
        const AnimatorParameterType actual = m->controller().parameters[static_cast<size_t>(idx)].type;
        if (actual == type || (triggerToo && actual == AnimatorParameterType::Trigger)) return idx;
    }
    // The key holds the type asked for, so asking for "Run" as a bool and later as an int logs two
    // lines.
    WarnOnce(std::string("p:") + ParameterTypeName(type) + ":" + name,
             fmt::format("no {} parameter '{}' in '{}'", ParameterTypeName(type), name, controller.name));
    return -1;
}

// The index is kept inside the name object, which may be shared by several animators. It counts
// only for the controller whose serial is stored beside it; animators on different controllers
// using one name in turn cause a new lookup at each change.
int Animator::Parameter(const AnimatorParameterName& name, AnimatorParameterType type) const {
    AnimatorStateMachine* m = Machine();
    if (!m) return -1;
    const AnimatorController& c = m->controller();
    // Serials start at 1, so the 0 in a fresh name matches no controller and forces the first
    // lookup.
    if (name.controller_ != c.serial) {
        name.controller_ = c.serial;
        name.index_ = c.FindParameter(name.name_);
    }
    // The type is checked on each call because the stored index says only that the name exists.
    if (name.index_ >= 0 && c.parameters[static_cast<size_t>(name.index_)].type == type) return name.index_;
    return Parameter(name.name_, type);  // which logs the miss, once per name and animator
}

void Animator::SetTrigger(const AnimatorParameterName& name) {
    // An index of 0 or more means Machine() has just returned a machine, so machine_ is set here.
    // The other setters and getters rely on the same rule.
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) machine_->value(p).b = true;
}

void Animator::ResetTrigger(const AnimatorParameterName& name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) machine_->value(p).b = false;
}

void Animator::SetBool(const AnimatorParameterName& name, bool value) {
    if (int p = Parameter(name, AnimatorParameterType::Bool); p >= 0) machine_->value(p).b = value;
}

void Animator::SetTrigger(const std::string& name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) machine_->value(p).b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) machine_->value(p).b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int p = Parameter(name, AnimatorParameterType::Bool); p >= 0) machine_->value(p).b = value;
}

// A missing parameter, or one that is neither bool nor trigger, reads as false.
bool Animator::GetBool(const std::string& name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool, true);
    return p >= 0 && machine_->value(p).b;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int p = Parameter(name, AnimatorParameterType::Int); p >= 0) machine_->value(p).i = value;
}

int Animator::GetInteger(const std::string& name) const {
    const int p = Parameter(name, AnimatorParameterType::Int);
    return p >= 0 ? machine_->value(p).i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int p = Parameter(name, AnimatorParameterType::Float); p >= 0) machine_->value(p).f = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int p = Parameter(name, AnimatorParameterType::Float);
    return p >= 0 ? machine_->value(p).f : 0.0f;
}

const std::string& Animator::currentStateName() const {
    AnimatorStateMachine* m = Machine();
    return m ? m->state().name : kNoState;
}

bool Animator::IsInState(const std::string& state) const {
    AnimatorStateMachine* m = Machine();
    return m && m->state().name == state;
}

// An unknown state leaves the machine where it was.
void Animator::Play(const std::string& state) {
    AnimatorStateMachine* m = Machine();
    if (!m) return;
    const int idx = m->controller().FindState(state);
    if (idx < 0) {
        WarnOnce("s:" + state, fmt::format("no state '{}' in '{}'", state, controller.name));
        return;
    }
    m->Play(idx);
}

float Animator::normalizedTime() const {
    AnimatorStateMachine* m = Machine();
    return m ? m->normalizedTime() : 0.0f;
}

bool Animator::isInTransition() const {
    AnimatorStateMachine* m = Machine();
    return m && m->inTransition();
}

Quaternion Animator::JointRotation(const std::string& joint) const {
    AnimatorStateMachine* m = Machine();
    return m ? m->JointRotation(joint) : QuatIdentity;
}

// A negative speed counts as 0, so time never runs backwards: dt 0.02 at speed 1.5 steps 0.03, at
// speed -1 it steps 0. The machine is still called with that zero step.
void Animator::Advance(float dt) {
    AnimatorStateMachine* m = Machine();
    if (!m) return;
    m->Advance(dt * (speed > 0 ? speed : 0.0f), [this](const AnimationEvent& e) { Deliver(e); });
}

// Runs inside the machine's Advance, so a receiver that calls back into this animator does so in
// the middle of a step. The message goes out by operation id; the function text serves only the
// log.
void Animator::Deliver(const AnimationEvent& e) {
    if (gameObject().SendMessage(e.operation, e.argument) == 0)
        WarnOnce("e:" + e.function, fmt::format("no component here takes the event '{}'", e.function));
}

// Without a machine the result holds the controller name alone, so readers must expect the other
// keys to be absent.
nlohmann::json Animator::StateJson() const {
    nlohmann::json out;
    out["controller"] = controller.name;
    AnimatorStateMachine* m = Machine();
    if (!m) return out;
    out["state"] = m->state().name;
    out["normalizedTime"] = m->normalizedTime();
    out["inTransition"] = m->inTransition();
    nlohmann::json params = nlohmann::json::object();
    const auto& list = m->controller().parameters;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& v = m->value(static_cast<int>(i));
        switch (list[i].type) {
            case AnimatorParameterType::Int: params[list[i].name] = v.i; break;
            case AnimatorParameterType::Float: params[list[i].name] = v.f; break;
            // Bools and triggers share the b member, so one case serves both.
            default: params[list[i].name] = v.b; break;
        }
    }
    out["parameters"] = std::move(params);
    return out;
}

// Keeps the system it joined, so that OnDisable leaves that same one; without the service the
// animator is simply not stepped.
void Animator::OnEnable() {
    system_ = Engine::Service<AnimationSystem>();
    if (system_) system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}
