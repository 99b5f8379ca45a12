#pragma once
// The block button: the hero raises his sword while it is held.
#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"

class AttackBlock : public Behaviour {
public:
    Ref<Animator> Playeranim;  // the hero's animation controller

    // A press raises the block, unless the hero is dead or the level is won.
    void OnPointerDown(PointerEventData&) override;
    // A release always lowers it, so no block outlives a death or the win.
    void OnPointerUp(PointerEventData&) override;
    // Hidden under a panel while held, it hears no release: the block is lowered there.
    void OnDisable() override;

    QM_COMPONENT(AttackBlock, fields(Playeranim))
};
