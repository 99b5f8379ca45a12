#include "platform/animation/AnimationSystem.hpp"

#include <algorithm>

#include "platform/animation/Animator.hpp"

void AnimationSystem::Animate(float dt) {
    inPass_ = true;
    // Events may switch animators on or off: new ones wait for the next frame, removed ones leave a hole.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    inPass_ = false;
    std::erase(animators_, nullptr);
}

void AnimationSystem::Add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    if (inPass_) *it = nullptr;
    else animators_.erase(it);
}

std::vector<Animator*> AnimationSystem::animators() const {
    std::vector<Animator*> out;
    for (Animator* a : animators_)
        if (a) out.push_back(a);
    return out;
}
