#pragma once
// The running state machine of one animator: parameter values, the current state and its time,
// the blend of a transition, clip events and the blended pose.
//
// Rule for the current state: a transition's destination is the current state from the moment
// the transition starts; the state being left only fades out for the blend's duration (its
// events still fire meanwhile). No new transition starts until the blend is over; a trigger set
// during it stays set and is taken afterwards.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.hpp"

class AnimatorStateMachine {
public:
    // One parameter's value (bools and triggers use `b`).
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    using EventSink = std::function<void(const AnimationEvent&)>;

    // Starts in the controller's default state with every parameter at its default.
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }
    Value& value(int parameter) { return values_[static_cast<size_t>(parameter)]; }
    const Value& value(int parameter) const { return values_[static_cast<size_t>(parameter)]; }

    // Enters a state at once, at its start, cutting any blend.
    void Play(int state);
    // Moves time on by `dt` seconds: fires the events passed (each once per pass of its state,
    // also when `dt` spans several passes), then takes at most one transition.
    void Advance(float dt, const EventSink& fire);

    int currentState() const { return current_.state; }
    const AnimatorState& state() const { return controller_->states[static_cast<size_t>(current_.state)]; }
    // Time in the current state in passes: 0.5 is half-way through the first, 2.25 a quarter into the third.
    float normalizedTime() const { return static_cast<float>(current_.time); }
    bool inTransition() const { return blending_; }
    // The joint's rotation, blended across a transition; identity when no clip moves it.
    Quaternion JointRotation(const std::string& joint) const;

    // What the pose is made of now, for posing many joints without looking them up by name:
    // the current state at its clip time and, during a blend, the state being left at its own.
    struct PoseMix {
        int state = -1;
        float clipTime = 0;  // 0..1 into the state's clip
        int leaving = -1;    // -1 when not blending
        float leavingClipTime = 0;
        float weight = 1;    // the current state's share of the blend
    };
    PoseMix poseMix() const;
    // Changes whenever the pose may have changed (time moved on, a state was entered).
    unsigned poseStamp() const { return poseStamp_; }

private:
    struct Playhead {
        int state = -1;
        double time = 0;    // normalised, counting passes
        double before = 0;  // the time at the start of the last advance
        bool fresh = true;  // nothing played yet: events at time 0 are still due
    };
    void Enter(int state, float blendSeconds);
    // False when an event changed the state (the rest of this pass is void).
    bool AdvancePlayhead(Playhead& p, float dt, const EventSink& fire);
    bool TakeTransition();
    bool Ready(const AnimatorTransition& t) const;
    bool Holds(const AnimatorCondition& c) const;
    Quaternion Sample(const Playhead& p, const std::string& joint) const;
    float ClipTime(const Playhead& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Playhead current_;
    Playhead leaving_;
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    unsigned generation_ = 0;  // counts state entries, so event handlers that switch state are noticed
    unsigned poseStamp_ = 0;
};
