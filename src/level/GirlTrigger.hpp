#pragma once
// The volume around the girl: the hero raises his guard (the animation only) while inside it.
#include "platform/core/Behaviour.hpp"

class GirlTrigger : public Behaviour {
public:
    // The hero entering or leaving sets his animation bool "alert".
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    QM_COMPONENT(GirlTrigger)
};
