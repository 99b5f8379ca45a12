#pragma once
// A checkpoint: the hero passing it revives here after a death in a damaging area.
#include "platform/core/Behaviour.hpp"

class AfeterDead : public Behaviour {
public:
    // The hero passing makes this the place he revives after a death in a damaging area.
    void OnTriggerEnter(Collider& other) override;

    QM_COMPONENT(AfeterDead)
};
