/*
 * Reaches the transform, scene and active state through owner_, which the GameObject constructor
 * or Attach sets.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Scene.hpp"

Transform& Component::transform() const { return owner_->transform(); }

const TypeInfo& Component::type() const {
    static const TypeInfo anonymous = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return anonymous;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Until the scene runs, only the flag changes and no live update follows.
    if (owner_->scene().running()) owner_->scene().UpdateLive(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
