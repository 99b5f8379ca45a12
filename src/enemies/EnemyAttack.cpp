/*
 * Sorts weapon contacts by tag: the sword can store a block, while the body takes damage and a
 * push. The stored block is static, so all enemies share it.
 */
#include "enemies/EnemyAttack.hpp"

#include "enemies/Enemy.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "player/HealthBar.hpp"
#include "player/PlayerSoundScript.hpp"

void EnemyAttack::OnTriggerEnter(Collider& other) {
    Enemy* enemy = GetComponentInParent<Enemy>();
    // A corpse's weapon may still sweep through the hero.
    if (!enemy || enemy->Dead) return;
    if (other.CompareTag("PlayerSword")) {
        Animator* heroAnim = other.GetComponentInParent<Animator>();
        if (heroAnim && heroAnim->currentStateName() == "Block") PlayerBlock = true;
        return;
    }
    if (!other.CompareTag("Player")) return;
    // Read before the damage call, which may spend the stored block; the sound choice at the end
    // needs the earlier value.
    const bool blocked = PlayerBlock;
    if (HealthBar* health = other.gameObject().GetComponent<HealthBar>()) health->TakeDamageByEnemy(Damage);
    Rigidbody* heroBody = other.GetComponentInParent<Rigidbody>();
    Rigidbody* enemyBody = GetComponentInParent<Rigidbody>();
    if (heroBody && enemyBody) {
        Rigidbody* attached = other.attachedRigidbody();
        moveDirectionPush = (attached ? attached : heroBody)->position() - enemyBody->position();
        // Height is dropped before normalising, so the full 400 goes into a horizontal push.
        moveDirectionPush.y = 0;
        // Blocked hits push too.
        heroBody->AddForce(Normalized(moveDirectionPush) * kPush, ForceMode::Force);
    }
    if (!blocked) PlayerSoundScript::PlaySound("PlayerGut");
}
