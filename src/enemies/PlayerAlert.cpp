#include "enemies/PlayerAlert.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/EnemyTags.hpp"
#include "platform/core/Layers.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "player/Hero.hpp"

namespace {
Enemy* EnemyOf(Collider& other) {
    return IsEnemyTag(other.tag()) ? other.gameObject().GetComponent<Enemy>() : nullptr;
}
}  // namespace

void PlayerAlert::Awake() {
    // A volume reaching 4 units out would otherwise keep the hero walking past a zone's edge.
    Physics::IgnoreLayerCollision(gameObject().layer, LayerFromName("Trigger"));
}

void PlayerAlert::OnTriggerEnter(Collider& other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    // The enemy's own death is not looked at here: a corpse sliding in still takes one move.
    if (!Hero::Dead) enemy->move();
    enemy->PlayerAlertAudio();
}

void PlayerAlert::OnTriggerStay(Collider& other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy || enemy->Dead) return;
    if (Hero::Dead) {
        for (const char* t : {"Run", "attack1", "attack2", "attack3"}) enemy->anim->ResetTrigger(t);
        enemy->anim->SetTrigger("idle");
    } else {
        enemy->move();
    }
    GetComponentInParent<Hero>()->TriggerAlert(other.transform());
}

void PlayerAlert::OnTriggerExit(Collider& other) {
    Enemy* enemy = EnemyOf(other);
    if (!enemy) return;
    enemy->PlayerExit();
    GetComponentInParent<Hero>()->ExitAlert();
}
