/*
 * Plays one controller's states over time and works out the joint rotations they give. Advance
 * moves the playheads, fires the events they pass, ages the blend and then looks for a transition,
 * which starts through Enter, as Play does. Each entry raises generation_, by which a running
 * Advance notices that an event handler switched state. The pose readers change nothing.
 */
#include "platform/animation/AnimatorStateMachine.hpp"

#include <cmath>

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    for (const AnimatorParameter& p : controller_->parameters) {
        // Each default is kept in all three forms, so 2.5 gives b true, i 2 and f 2.5, and Holds
        // picks the form it needs.
        Value v;
        v.b = p.defaultValue != 0;
        v.i = static_cast<int>(p.defaultValue);
        v.f = p.defaultValue;
        values_.push_back(v);
    }
    Enter(controller_->defaultState, 0);
}

void AnimatorStateMachine::Play(int state) { Enter(state, 0); }

// With a positive duration the old playhead plays on in leaving_; with zero, any running blend
// ends at once. While blending_ is true, blendDuration_ is above 0, which the divisions in poseMix
// and JointRotation rely on.
void AnimatorStateMachine::Enter(int state, float blendSeconds) {
    ++generation_;
    ++poseStamp_;
    blending_ = blendSeconds > 0 && current_.state >= 0;
    if (blending_) {
        leaving_ = current_;
        blendElapsed_ = 0;
        blendDuration_ = blendSeconds;
    }
    current_ = Playhead{state, 0, 0, true};
}

void AnimatorStateMachine::Advance(float dt, const EventSink& fire) {
    if (current_.state < 0) return;
    if (dt > 0) ++poseStamp_;
    // False means a handler entered a state. The rest of the step is dropped, so the new state
    // does not receive a dt that belonged to the old one.
    if (blending_ && !AdvancePlayhead(leaving_, dt, fire)) return;
    if (!AdvancePlayhead(current_, dt, fire)) return;
    if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    if (!blending_) TakeTransition();
}

bool AnimatorStateMachine::AdvancePlayhead(Playhead& p, float dt, const EventSink& fire) {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    const unsigned generation = generation_;
    const double lo = p.time;
    // Time counts passes: dt 0.5 at speed 2 in a state of length 4 adds 0.25.
    const double hi = p.time + static_cast<double>(dt) * s.speed / s.length;
    // Events are due in (lo, hi], so one exactly on a step's end is not fired again by the next
    // step. Only a fresh playhead includes lo.
    const bool includeLo = p.fresh;
    p.before = lo;
    p.time = hi;
    p.fresh = false;
    if (s.events.empty()) return true;
    // Each pass k of a looping state holds the events at k + e; a one-shot state has pass 0 only.
    const double lastPass = s.loop ? std::floor(hi) : 0.0;
    // For a loop going from 0.75 to 2.25, an event at 0.5 is tried at 0.5, 1.5 and 2.5, and only
    // 1.5 fires.
    for (double k = s.loop ? std::floor(lo) : 0.0; k <= lastPass; k += 1.0) {
        for (const AnimationEvent& e : s.events) {
            const double at = k + e.time;
            const bool after = includeLo ? at >= lo : at > lo;
            if (!after || at > hi) continue;
            fire(e);
            // The counter is compared, not the state, since a handler may re-enter the same state.
            if (generation != generation_) return false;
        }
    }
    return true;
}

bool AnimatorStateMachine::TakeTransition() {
    const auto& all = controller_->transitions;
    const AnimatorTransition* chosen = nullptr;
    // Any-state transitions come first, as the game relies on (death, hit reactions).
    for (const AnimatorTransition& t : all) {
        if (t.from != -1 || (t.to == current_.state && !t.canTransitionToSelf)) continue;
        if (Ready(t)) {
            chosen = &t;
            break;
        }
    }
    for (size_t i = 0; !chosen && i < all.size(); ++i)
        if (all[i].from == current_.state && Ready(all[i])) chosen = &all[i];
    if (!chosen) return false;
    // Only the taken transition uses up its triggers; testing one in Holds leaves it set.
    for (const AnimatorCondition& c : chosen->conditions)
        if (c.mode == ConditionMode::Set) values_[static_cast<size_t>(c.parameter)].b = false;
    Enter(chosen->to, chosen->duration);
    return true;
}

bool AnimatorStateMachine::Ready(const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        const double now = current_.time;
        const double e = t.exitTime;
        bool reached;
        if (state().loop && e < 1) {
            // A looping state offers the exit once per pass, from the exit time to the pass's end.
            const bool crossed = std::floor(now - e) > std::floor(current_.before - e);
            // With e at 0.75, a step from 0.5 to 1.25 jumps over the window, but floor(0.5) is
            // above floor(-0.25), so it counts as crossed.
            reached = crossed || now - std::floor(now) >= e;
        } else {
            // Time runs on past 1 here, so an exit time of 2.5 in a loop waits two and a half
            // passes.
            reached = now >= e;
        }
        if (!reached) return false;
    }
    for (const AnimatorCondition& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

bool AnimatorStateMachine::Holds(const AnimatorCondition& c) const {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const bool isInt = controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const float x = isInt ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::Set:
        case ConditionMode::True: return v.b;
        case ConditionMode::False: return !v.b;
        case ConditionMode::Greater: return x > c.value;
        case ConditionMode::Less: return x < c.value;
        case ConditionMode::Equals: return x == c.value;
        case ConditionMode::NotEqual: return x != c.value;
    }
    return false;
}

float AnimatorStateMachine::ClipTime(const Playhead& p) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    // A loop at 2.25 reads its clip at 0.25; a one-shot state at 1.7 holds the clip's end.
    return static_cast<float>(s.loop ? p.time - std::floor(p.time) : std::min(p.time, 1.0));
}

Quaternion AnimatorStateMachine::Sample(const Playhead& p, const std::string& joint) const {
    const AnimatorState& s = controller_->states[static_cast<size_t>(p.state)];
    Quaternion q = QuatIdentity;
    if (s.clip) s.clip->Sample(joint, ClipTime(p), q);
    return q;
}

AnimatorStateMachine::PoseMix AnimatorStateMachine::poseMix() const {
    PoseMix mix;
    if (current_.state < 0) return mix;
    mix.state = current_.state;
    mix.clipTime = ClipTime(current_);
    if (blending_) {
        mix.leaving = leaving_.state;
        mix.leavingClipTime = ClipTime(leaving_);
        mix.weight = blendElapsed_ / blendDuration_;
    }
    return mix;
}

Quaternion AnimatorStateMachine::JointRotation(const std::string& joint) const {
    if (current_.state < 0) return QuatIdentity;
    const Quaternion now = Sample(current_, joint);
    if (!blending_) return now;
    return Slerp(Sample(leaving_, joint), now, blendElapsed_ / blendDuration_);
}
