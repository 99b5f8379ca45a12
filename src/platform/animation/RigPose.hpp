#pragma once
// The posed joints of one jointed character. Every object below the rig's root whose name is a
// joint of the root's Animator's clips gets rest rotation × clip rotation as its local rotation,
// so whatever hangs from a joint (a weapon's trigger, a particle effect) follows the pose. The
// rest is kept here, apart from the transform, so posing never accumulates; a script's own write
// to a joint becomes that joint's new rest. The joints are found once, and again only when the
// hierarchy or the controller changes.
#include <string>
#include <vector>

#include "platform/animation/AnimatorStateMachine.hpp"
#include "platform/core/GameObject.hpp"

class Animator;

class RigPose {
public:
    // The roots of every registered rig, and a number that changes with that list.
    struct Roots {
        const std::vector<const GameObject*>& list;
        unsigned version;
    };

    explicit RigPose(GameObject& root) : root_(&root) {}
    GameObject& root() const { return *root_; }

    // Writes the animator's pose of this moment into the joints; nothing is computed when
    // neither the animator nor a joint changed since the last call. A rig below this one poses
    // its own joints. Without an active animator the joints stand at rest.
    void Apply(const Roots& roots);
    // Puts every joint this rig posed back at its rest rotation.
    void Restore(const Roots& roots);
    // How many joints it poses (after the first Apply).
    size_t jointCount() const { return joints_.size(); }

private:
    struct Joint {
        Transform* transform = nullptr;
        int name = 0;         // index into names_
        Quaternion rest;
        Quaternion written;   // what the last pose left in the transform
    };
    void Refresh(const Roots& roots);
    void Rebuild(const Roots& roots);
    void Collect(Transform& at, const Roots& roots, const std::vector<Joint>& before);
    Quaternion Sample(int state, int name, float clipTime) const;

    GameObject* root_;
    Ref<Animator> animator_;
    const AnimatorController* controller_ = nullptr;
    std::vector<std::string> names_;         // the joints the controller's clips move
    std::vector<const JointTrack*> tracks_;  // per state, per name: its track, or nullptr
    std::vector<Joint> joints_;
    std::vector<Quaternion> rotations_;      // per name, this pose's clip rotation
    bool built_ = false;
    unsigned sceneVersion_ = 0;
    unsigned rootsVersion_ = 0;
    // What the last pose was made from: a machine at a stamp, or the rest (no machine).
    bool posed_ = false;
    const AnimatorStateMachine* posedMachine_ = nullptr;
    unsigned posedStamp_ = 0;
};
