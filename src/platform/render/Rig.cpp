#include "platform/render/Rig.hpp"

#include "platform/animation/AnimationSystem.hpp"
#include "platform/core/Registry.hpp"

void Rig::OnEnable() {
    Registry<Rig>::Join(*this);  // the frame's shadows and shapes are gathered from such lists
    system_ = Engine::Service<AnimationSystem>();
    if (system_) system_->AddRig(gameObject());
}

void Rig::OnDisable() {
    Registry<Rig>::Leave(*this);
    if (system_) system_->RemoveRig(gameObject());
    system_ = nullptr;
}
