#pragma once
// Advances every active animator once per frame by the scaled frame time, after the frame step
// and the timed sequences; clip events are delivered during that pass. It also keeps the
// jointed characters (rigs) and writes their animators' poses into their joints: after the
// animators advance, for the picture, and before each world step, so what hangs from a joint
// meets the world in the pose of that step.
#include <memory>
#include <vector>

#include "platform/animation/RigPose.hpp"
#include "platform/core/Engine.hpp"

class Animator;

class AnimationSystem : public Subsystem {
public:
    void Animate(float dt) override;
    void BeforePhysicsStep() override;
    // Animators join while active and enabled (they do so themselves).
    void Add(Animator& a);
    void Remove(Animator& a);
    // The animators stepped each frame, in the order they became active.
    std::vector<Animator*> animators() const;

    // Jointed characters join while their rig is active and enabled; leaving puts the joints
    // back at rest.
    void AddRig(GameObject& root);
    void RemoveRig(GameObject& root);
    // Writes every rig's pose of this moment into its joints.
    void PoseRigs();
    // The rig rooted at `root`, or nullptr.
    const RigPose* FindRig(const GameObject& root) const;

private:
    RigPose::Roots RigRoots() const { return {rigRoots_, rigsVersion_}; }

    std::vector<Animator*> animators_;  // holes (nullptr) left by removals during a pass
    bool inPass_ = false;
    std::vector<std::unique_ptr<RigPose>> rigs_;
    std::vector<const GameObject*> rigRoots_;  // the same rigs' roots, in the same order
    unsigned rigsVersion_ = 0;
};
