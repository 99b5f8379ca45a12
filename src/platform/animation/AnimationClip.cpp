#include "platform/animation/AnimationClip.hpp"

bool AnimationClip::Sample(const std::string& joint, float t, Quaternion& out) const {
    for (const JointTrack& track : tracks) {
        if (track.joint != joint || track.keys.empty()) continue;
        const auto& keys = track.keys;
        if (t <= keys.front().time) {
            out = Euler(keys.front().euler);
            return true;
        }
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            // Angles, not quaternions, are interpolated so a key pair may swing past 180 degrees
            // (a full spin is keyed 0 -> 360).
            out = Euler(Lerp(keys[i - 1].euler, keys[i].euler, f));
            return true;
        }
        out = Euler(keys.back().euler);
        return true;
    }
    return false;
}
