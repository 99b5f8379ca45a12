#pragma once
// A clip's pose track: keyframed joint rotations for a jointed rig of primitives.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

// One key: Euler angles in degrees at a normalised time.
struct JointKey {
    float time = 0;
    Vector3 euler{0, 0, 0};
};

// The keys of one joint, sorted by time.
class JointTrack {
public:
    JointTrack(std::string joint, std::vector<JointKey> keys);

    const std::string& joint() const { return joint_; }
    const std::vector<JointKey>& keys() const { return keys_; }
    // The rotation at normalised time t (0..1): Euler angles interpolated between the
    // neighbouring keys, held flat before the first and after the last (identity without keys).
    Quaternion At(float t) const;

private:
    // What does not change across the span that ends at a key, worked out once: the turn about
    // each axis whose angle both keys share, or the whole rotation when they share all three.
    struct Span {
        std::array<bool, 3> held{};  // x, y, z
        std::array<Quaternion, 3> turns{QuatIdentity, QuatIdentity, QuatIdentity};
        Quaternion whole = QuatIdentity;
    };
    std::string joint_;
    std::vector<JointKey> keys_;
    std::vector<Span> spans_;  // per key; the first one's is the rotation held before it
    Quaternion last_ = QuatIdentity;
};

class AnimationClip {
public:
    std::vector<JointTrack> tracks;

    // The track that moves this joint, or nullptr.
    const JointTrack* Track(const std::string& joint) const;
    // The joint's rotation at normalised time t (0..1); false when the clip does not move it.
    bool Sample(const std::string& joint, float t, Quaternion& out) const;
};
