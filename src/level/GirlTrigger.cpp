/*
 * Entering and leaving share one helper that differs only in the bool it sets, and ignores
 * colliders not tagged "Player" and objects without a Hero.
 */
#include "level/GirlTrigger.hpp"

#include "platform/physics/Collider.hpp"
#include "player/Hero.hpp"

namespace {
void SetHeroAlert(Collider& other, bool on) {
    if (!other.CompareTag("Player")) return;
    if (auto* hero = other.gameObject().GetComponent<Hero>()) hero->anim->SetBool("alert", on);
}
}  // namespace

void GirlTrigger::OnTriggerEnter(Collider& other) { SetHeroAlert(other, true); }
void GirlTrigger::OnTriggerExit(Collider& other) { SetHeroAlert(other, false); }
