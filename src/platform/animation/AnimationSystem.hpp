#pragma once
// Advances every active animator once per frame by the scaled frame time, after the frame step
// and the timed sequences; clip events are delivered during that pass.
#include <vector>

#include "platform/core/Engine.hpp"

class Animator;

class AnimationSystem : public Subsystem {
public:
    void Animate(float dt) override;
    // Animators join while active and enabled (they do so themselves).
    void Add(Animator& a);
    void Remove(Animator& a);
    // The animators stepped each frame, in the order they became active.
    std::vector<Animator*> animators() const;

private:
    std::vector<Animator*> animators_;  // holes (nullptr) left by removals during a pass
    bool inPass_ = false;
};
