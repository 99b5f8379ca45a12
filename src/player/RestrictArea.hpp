#pragma once
// A damaging area: drains hit points from the hero and from enemies for as long as they stand in
// it, at a rate per second of game time.
#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"

class RestrictArea : public Behaviour {
public:
    Animator* anim = nullptr;  // the hero's animation controller
    float damage = 20;         // hit points drained per second of game time

    void Start() override;
    // One physics step of the drain on whatever stands inside.
    void OnTriggerStay(Collider& other) override;
    // Whatever leaves ends the hero's area-hurt pose; an enemy goes back to idle.
    void OnTriggerExit(Collider& other) override;

    QM_COMPONENT(RestrictArea, fields(damage))
};
