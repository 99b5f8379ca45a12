/*
 * Adds up the hero's horizontal travel frame by frame and plays a step clip each time it reaches a
 * Stride. Start gathers the clips, the audio source and the solid boxes on the "Ground" layer
 * once, so boxes added later are not heard. Update asks GroundUnder which box lies at his feet and
 * GroundNamed which clip suits it; with no box the count starts again from zero.
 */
#include "player/Footsteps.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Resources.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Scene.hpp"

namespace {
constexpr float kFeet = 0.3f;   // how far from his feet a ground's top may lie and still be under foot
constexpr float kJump = 2.0f;   // moved further in one frame: put somewhere (a revive), not walked
constexpr float kLevels[] = {1.0f, 0.82f, 0.91f, 0.76f};  // one step softer than the next, in turn
}  // namespace

Footsteps::Ground Footsteps::GroundNamed(const std::string& name) const {
    auto in = [&](const std::vector<std::string>& names) { return std::find(names.begin(), names.end(), name) != names.end(); };
    if (in(BoardGrounds)) return Ground::Boards;
    if (in(StoneGrounds)) return Ground::Stone;
    return Ground::Mud;
}

void Footsteps::Start() {
    clips_[static_cast<int>(Ground::Mud)] = Resources::LoadAudioClip("StepMud");
    clips_[static_cast<int>(Ground::Boards)] = Resources::LoadAudioClip("StepBoards");
    clips_[static_cast<int>(Ground::Stone)] = Resources::LoadAudioClip("StepStone");
    source_ = GetComponent<AudioSource>();
    last_ = transform().position();
    const int groundLayer = LayerFromName("Ground");
    for (GameObject* go : gameObject().scene().AllObjects())
        if (go->layer == groundLayer)
            if (BoxCollider* box = go->GetComponent<BoxCollider>(); box && !box->isTrigger) grounds_.emplace_back(box);
}

const GameObject* Footsteps::GroundUnder() const {
    const Vector3 feet = transform().position();
    const GameObject* under = nullptr;
    float highest = -1e9f;
    for (const Ref<BoxCollider>& ref : grounds_) {
        const BoxCollider* box = ref.get();
        if (!box || !box->gameObject().activeInHierarchy()) continue;
        const Transform& t = box->transform();
        // Feet in the box's own frame, measured from its centre, so a turned or scaled box needs
        // no special case.
        const Vector3 local = t.InverseTransformPoint(feet) - box->center;
        const Vector3 half = box->size * 0.5f;
        if (std::fabs(local.x) > half.x || std::fabs(local.z) > half.z) continue;
        // The top is taken straight along the box's up axis from the feet, so a tilted box gives
        // its height there. With feet at 2.0, tops at 1.8 and 2.1 both qualify and 2.1 wins.
        const float top = t.TransformPoint(box->center + Vector3(local.x, half.y, local.z)).y;
        if (std::fabs(feet.y - top) <= kFeet && top > highest) {
            highest = top;
            under = &box->gameObject();
        }
    }
    return under;
}

void Footsteps::Update() {
    const Vector3 now = transform().position();
    const float moved = std::hypot(now.x - last_.x, now.z - last_.z);
    last_ = now;
    const GameObject* under = moved < kJump ? GroundUnder() : nullptr;
    if (!under) {
        travelled_ = 0;  // in the air or put down elsewhere: the next stride starts on landing
        return;
    }
    travelled_ += moved;
    if (travelled_ < Stride || !source_) return;
    // The remainder carries over: at a Stride of 1.4, 1.3 plus 0.2 sounds a step and leaves 0.1.
    travelled_ -= Stride;
    const int kind = static_cast<int>(GroundNamed(under->name));
    source_->PlayOneShot(clips_[kind], kLevels[steps_++ % std::size(kLevels)]);
}
