/*
 * Turns an animator's current pose into local rotations on the objects below a rig's root. Apply
 * and Restore both go through Refresh first, which rebuilds the name, track and joint tables when
 * the controller, the hierarchy or the list of rigs has changed. Apply then samples one rotation
 * per joint name and multiplies it onto each matching joint's stored rest. The rotation last left
 * in a transform is remembered, so a turn made by other code can be told from the rig's own.
 */
#include "platform/animation/RigPose.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"
#include "platform/core/Scene.hpp"

void RigPose::Apply(const Roots& roots) {
    Refresh(roots);
    Animator* animator = animator_.get();
    const AnimatorStateMachine* m = animator && animator->isActiveAndEnabled() ? animator->stateMachine() : nullptr;
    // A machine that goes away or is disabled also counts as a change, so the joints are written
    // back to rest once.
    bool changed = !posed_ || m != posedMachine_ || (m && m->poseStamp() != posedStamp_);
    for (Joint& j : joints_) {
        // Someone else turned the joint since the last pose: that is its rest now.
        if (j.transform->localRotation() != j.written) {
            j.rest = j.transform->localRotation();
            changed = true;
        }
    }
    if (!changed) return;

    // Each distinct joint name is sampled once, however many objects carry it.
    const AnimatorStateMachine::PoseMix mix = m ? m->poseMix() : AnimatorStateMachine::PoseMix{};
    // Identity is the fallback: with no machine, each joint below gets just its rest.
    rotations_.assign(names_.size(), QuatIdentity);
    if (mix.state >= 0) {
        for (size_t n = 0; n < names_.size(); ++n) {
            const int name = static_cast<int>(n);
            Quaternion q = Sample(mix.state, name, mix.clipTime);
            // The blend runs from the state being left to the current one: weight 0.25 is a
            // quarter of the way.
            if (mix.leaving >= 0) q = Slerp(Sample(mix.leaving, name, mix.leavingClipTime), q, mix.weight);
            rotations_[n] = q;
        }
    }
    for (Joint& j : joints_) {
        const Quaternion posed = glm::normalize(j.rest * rotations_[static_cast<size_t>(j.name)]);
        // Unchanged joints are left alone, so what hangs from them is not rebuilt for nothing.
        if (posed != j.transform->localRotation()) j.transform->SetLocalRotation(posed);
        // Read back from the transform, because the next call compares against exactly this value.
        j.written = j.transform->localRotation();
    }
    posed_ = true;
    posedMachine_ = m;
    posedStamp_ = m ? m->poseStamp() : 0;
}

void RigPose::Restore(const Roots& roots) {
    Refresh(roots);
    for (Joint& j : joints_) {
        if (j.transform->localRotation() == j.written && j.rest != j.written) j.transform->SetLocalRotation(j.rest);
        j.written = j.transform->localRotation();
    }
    posed_ = false;
}

Quaternion RigPose::Sample(int state, int name, float clipTime) const {
    // One row per state, one column per name: with 3 names, state 2 and name 1 give index 7.
    const JointTrack* track = tracks_[static_cast<size_t>(state) * names_.size() + static_cast<size_t>(name)];
    return track ? track->At(clipTime) : QuatIdentity;
}

void RigPose::Refresh(const Roots& roots) {
    if (!animator_) animator_ = root_->GetComponent<Animator>();
    const AnimatorStateMachine* m = animator_ ? animator_->stateMachine() : nullptr;
    const AnimatorController* controller = m ? &m->controller() : nullptr;
    if (built_ && controller == controller_ && sceneVersion_ == root_->scene().hierarchyVersion() &&
        rootsVersion_ == roots.version)
        return;
    controller_ = controller;
    Rebuild(roots);
}

void RigPose::Rebuild(const Roots& roots) {
    names_.clear();
    tracks_.clear();
    if (controller_) {
        for (const auto& [clipName, clip] : controller_->clips)
            for (const JointTrack& track : clip.tracks)
                if (std::find(names_.begin(), names_.end(), track.joint()) == names_.end()) names_.push_back(track.joint());
        // The order must be final here, as the track columns and each joint's name are indexes
        // into it.
        std::sort(names_.begin(), names_.end());
        for (const AnimatorState& s : controller_->states)
            for (const std::string& name : names_) tracks_.push_back(s.clip ? s.clip->Track(name) : nullptr);
    }
    const std::vector<Joint> before = std::move(joints_);
    joints_.clear();
    for (Transform* child : root_->transform().children()) Collect(*child, roots, before);
    built_ = true;
    sceneVersion_ = root_->scene().hierarchyVersion();
    rootsVersion_ = roots.version;
    // Forces the next Apply to write, even at an unchanged stamp.
    posed_ = false;
}

void RigPose::Collect(Transform& at, const Roots& roots, const std::vector<Joint>& before) {
    const GameObject& go = at.gameObject();
    if (std::find(roots.list.begin(), roots.list.end(), &go) != roots.list.end()) return;  // poses its own
    const auto name = std::find(names_.begin(), names_.end(), go.name);
    if (name != names_.end()) {
        Joint j;
        j.transform = &at;
        j.name = static_cast<int>(name - names_.begin());
        // For a joint already posed, this is rest times clip; keeping it as rest would apply the
        // clip twice, hence the search through the old entries.
        j.rest = at.localRotation();
        // A joint this rig posed before keeps its rest, unless someone has turned it since.
        // (Old entries are matched by address only: a deleted one is never read.)
        for (const Joint& old : before)
            if (old.transform == &at && old.written == at.localRotation()) j.rest = old.rest;
        j.written = at.localRotation();
        joints_.push_back(j);
    }
    for (Transform* child : at.children()) Collect(*child, roots, before);
}
