#include "player/Footsteps.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Resources.hpp"
#include "platform/core/Layers.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

namespace {
constexpr float kFeet = 0.3f;   // how far under his origin the ground may lie and still be under foot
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
}

const GameObject* Footsteps::GroundUnder() const {
    static const LayerMask ground = LayerMask::Of(LayerFromName("Ground"));
    RaycastHit hit;
    const Vector3 from = transform().position() + Vector3(0, 0.5f, 0);
    if (!Physics::Raycast(from, Vector3(0, -1, 0), 0.5f + kFeet, hit, ground) || !hit.collider) return nullptr;
    return &hit.collider->gameObject();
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
    travelled_ -= Stride;
    const int kind = static_cast<int>(GroundNamed(under->name));
    source_->PlayOneShot(clips_[kind], kLevels[steps_++ % std::size(kLevels)]);
}
