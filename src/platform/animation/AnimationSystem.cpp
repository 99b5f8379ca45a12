/*
 * Steps the registered animators once per frame, then writes the poses of the rigs, and writes
 * those again before each physics step. A pass over the animators tolerates changes to their list,
 * which is tidied before the rigs are posed. Rigs are held in two parallel lists, poses and roots,
 * which change together with a version number that is handed to the poses along with the roots.
 */
#include "platform/animation/AnimationSystem.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"

void AnimationSystem::Animate(float dt) {
    inPass_ = true;
    // Events may switch animators on or off: new ones wait for the next frame, removed ones leave a hole.
    const size_t count = animators_.size();
    // Add may grow the vector during Advance, so the loop goes by index; an iterator could be left
    // dangling.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    inPass_ = false;
    std::erase(animators_, nullptr);
    PoseRigs();
}

void AnimationSystem::BeforePhysicsStep() { PoseRigs(); }

void AnimationSystem::Add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    // Erasing here would shift the later animators down one place, and the running pass would skip
    // one.
    if (inPass_) *it = nullptr;
    else animators_.erase(it);
}

std::vector<Animator*> AnimationSystem::animators() const {
    std::vector<Animator*> out;
    for (Animator* a : animators_)
        if (a) out.push_back(a);
    return out;
}

void AnimationSystem::AddRig(GameObject& root) {
    if (FindRig(root)) return;
    rigs_.push_back(std::make_unique<RigPose>(root));
    rigRoots_.push_back(&root);
    ++rigsVersion_;
}

void AnimationSystem::RemoveRig(GameObject& root) {
    auto it = std::find(rigRoots_.begin(), rigRoots_.end(), &root);
    if (it == rigRoots_.end()) return;
    const size_t at = static_cast<size_t>(it - rigRoots_.begin());
    // The pose is taken out of both lists first, so the roots handed to Restore no longer include
    // this one.
    std::unique_ptr<RigPose> leaving = std::move(rigs_[at]);
    rigs_.erase(rigs_.begin() + static_cast<std::ptrdiff_t>(at));
    rigRoots_.erase(it);
    ++rigsVersion_;
    leaving->Restore(RigRoots());
}

void AnimationSystem::PoseRigs() {
    const RigPose::Roots roots = RigRoots();
    for (auto& rig : rigs_) rig->Apply(roots);
}

const RigPose* AnimationSystem::FindRig(const GameObject& root) const {
    auto it = std::find(rigRoots_.begin(), rigRoots_.end(), &root);
    return it == rigRoots_.end() ? nullptr : rigs_[static_cast<size_t>(it - rigRoots_.begin())].get();
}
