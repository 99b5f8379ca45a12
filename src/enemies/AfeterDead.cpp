/*
 * Stores the trigger's own position, not the hero's, as the revival point.
 */
#include "enemies/AfeterDead.hpp"

#include "platform/physics/Collider.hpp"
#include "player/Hero.hpp"

void AfeterDead::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Player") Hero::mydeadpostion = transform().position();
}
