#include "platform/animation/AnimationClip.hpp"

#include <algorithm>
#include <cstring>

namespace {
const std::array<Vector3, 3> kAxes = {Vec3::right, Vec3::up, Vec3::forward};

// Euler angles as Euler() turns them, the turns of held axes taken as they were worked out.
Quaternion Turned(const Vector3& e, const std::array<bool, 3>& held, const std::array<Quaternion, 3>& turns) {
    auto turn = [&](int axis) { return held[axis] ? turns[axis] : AxisTurn(e[axis], kAxes[axis]); };
    return turn(1) * turn(0) * turn(2);
}
}  // namespace

JointTrack::JointTrack(std::string joint, std::vector<JointKey> keys) : joint_(std::move(joint)), keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const JointKey& a, const JointKey& b) { return a.time < b.time; });
    spans_.resize(keys_.size());
    if (keys_.empty()) return;
    spans_[0].whole = Euler(keys_.front().euler);
    last_ = Euler(keys_.back().euler);
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Vector3& a = keys_[i - 1].euler;
        const Vector3& b = keys_[i].euler;
        // An angle both keys share comes out of the interpolation the same for every time
        // (the same bits, not only the same value), so its turn is the same too.
        const Vector3 shared = Lerp(a, b, 0.5f);
        Span& s = spans_[i];
        for (int axis = 0; axis < 3; ++axis) {
            s.held[axis] = std::memcmp(&a[axis], &b[axis], sizeof(float)) == 0;
            if (s.held[axis]) s.turns[axis] = AxisTurn(shared[axis], kAxes[axis]);
        }
        s.whole = Turned(shared, s.held, s.turns);
    }
}

Quaternion JointTrack::At(float t) const {
    if (keys_.empty()) return QuatIdentity;
    if (t <= keys_.front().time) return spans_[0].whole;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (t > keys_[i].time) continue;
        const Span& s = spans_[i];
        if (s.held[0] && s.held[1] && s.held[2]) return s.whole;
        const float span = keys_[i].time - keys_[i - 1].time;
        const float f = span > 0 ? (t - keys_[i - 1].time) / span : 1.0f;
        // Angles, not quaternions, are interpolated so a key pair may swing past 180 degrees
        // (a full spin is keyed 0 -> 360).
        return Turned(Lerp(keys_[i - 1].euler, keys_[i].euler, f), s.held, s.turns);
    }
    return last_;
}

const JointTrack* AnimationClip::Track(const std::string& joint) const {
    for (const JointTrack& track : tracks)
        if (track.joint() == joint && !track.keys().empty()) return &track;
    return nullptr;
}

bool AnimationClip::Sample(const std::string& joint, float t, Quaternion& out) const {
    const JointTrack* track = Track(joint);
    if (!track) return false;
    out = track->At(t);
    return true;
}
