#pragma once
// The fight's marks drawn into a frame's shapes: over a wounded fighter's head a small health bar
// (fading out far off), a tenth of a second of white flash and a small recoil of its body at a
// blow, a short burst of sparks at the contact; a fading trail behind the sword's swing and a
// pale shimmer before the hero while he holds his block; bubbles rising and bursting on the bogs; and a
// shake of the play view at a blow taken or a kill. Nothing moves but the drawing: the camera's own
// transform, which the rules read, stays where it is.
#include "platform/core/Math.hpp"
#include "platform/render/FightMarks.hpp"
#include "platform/render/FrameContents.hpp"

class FightEffects {
public:
    static constexpr float kFlash = 0.1f;    // game seconds a struck fighter shows white
    static constexpr float kRecoil = 0.15f;  // game seconds its body leans back from the blow
    static constexpr float kSpark = 0.18f;   // game seconds the sparks fly
    static constexpr float kShake = 0.3f;    // game seconds a shake lasts
    static constexpr float kTrail = 0.12f;   // game seconds a swing's trail lingers

    // After the frame's shapes are gathered; `eye`, `right` and `up` are the play camera's.
    void AfterCollect(const FightMarks& marks, double now, const Vector3& eye, const Vector3& right,
                      const Vector3& up, FrameContents& frame) const;
    // The view's sideways and upward shift in world units for a shake `since` seconds old.
    static Vector2 ShakeOffset(const FightMarks& marks, double now);

private:
    void Struck(const WoundMark& w, float since, FrameContents& frame) const;
    void Sparks(const WoundMark& w, float since, FrameContents& frame) const;
    void Bar(const WoundMark& w, const Vector3& eye, const Vector3& right, const Vector3& up,
             FrameContents& frame) const;
    void Trail(const FightMarks& marks, double now, FrameContents& frame) const;
    void Guard(const GuardMark& guard, double now, FrameContents& frame) const;
    void Bubbles(const BogMark& bog, size_t index, double now, const Vector3& eye, FrameContents& frame) const;
};
