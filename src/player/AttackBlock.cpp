/*
 * Turns pointer down and up on this object into the animator's "attackblock" flag, cleared again
 * on disable.
 */
#include "player/AttackBlock.hpp"

#include "player/Hero.hpp"

void AttackBlock::OnPointerDown(PointerEventData&) {
    if (!Hero::Dead && !Hero::winning) Playeranim->SetBool("attackblock", true);
}

void AttackBlock::OnPointerUp(PointerEventData&) { Playeranim->SetBool("attackblock", false); }

void AttackBlock::OnDisable() {
    if (Playeranim) Playeranim->SetBool("attackblock", false);
}
