/*
 * Finds a joint's keyframed rotation at a moment of a clip: Sample looks the joint up through
 * Track, then JointTrack::At interpolates between the keys on either side of that time.
 */
#include "platform/animation/AnimationClip.hpp"

Quaternion JointTrack::At(float t) const {
    if (keys.empty()) return QuatIdentity;
    if (t <= keys.front().time) return Euler(keys.front().euler);
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after t closes the pair. With keys of 30 degrees at 0 and -30 at
        // 0.5, t = 0.125 gives f = 0.25 and an angle of 15.
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        // Angles, not quaternions, are interpolated so a key pair may swing past 180 degrees
        // (a full spin is keyed 0 -> 360).
        return Euler(Lerp(keys[i - 1].euler, keys[i].euler, f));
    }
    return Euler(keys.back().euler);
}

const JointTrack* AnimationClip::Track(const std::string& joint) const {
    for (const JointTrack& track : tracks)
        if (track.joint == joint && !track.keys.empty()) return &track;
    return nullptr;
}

bool AnimationClip::Sample(const std::string& joint, float t, Quaternion& out) const {
    const JointTrack* track = Track(joint);
    if (!track) return false;
    out = track->At(t);
    return true;
}
