#pragma once
// A clip's pose track: keyframed joint rotations for a jointed rig of primitives.
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

// One key: Euler angles in degrees at a normalised time.
struct JointKey {
    float time = 0;
    Vector3 euler{0, 0, 0};
};

// The keys of one joint, sorted by time.
struct JointTrack {
    std::string joint;
    std::vector<JointKey> keys;

    // The rotation at normalised time t (0..1): Euler angles interpolated between the
    // neighbouring keys, held flat before the first and after the last (identity without keys).
    Quaternion At(float t) const;
};

class AnimationClip {
public:
    std::vector<JointTrack> tracks;

    // The track that moves this joint, or nullptr.
    const JointTrack* Track(const std::string& joint) const;
    // The joint's rotation at normalised time t (0..1); false when the clip does not move it.
    bool Sample(const std::string& joint, float t, Quaternion& out) const;
};
