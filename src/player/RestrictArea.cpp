#include "player/RestrictArea.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/EnemyTags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"

void RestrictArea::Start() {
    if (GameObject* hero = GameObject::FindWithTag("Player")) anim = hero->GetComponent<Animator>();
}

void RestrictArea::OnTriggerStay(Collider& other) {
    // Frame time here is the fixed step, so the drain is `damage` per game second at any speed.
    const float drain = Time::deltaTime() * damage;
    if (other.CompareTag("Player")) {
        other.gameObject().SendMessage("TakeDamageRA", drain);
    } else if (IsEnemyTag(other.tag())) {
        GameObject& enemy = other.gameObject();
        enemy.GetComponent<EnemyHealth>()->TakeDamageRA(drain);
        enemy.GetComponent<Enemy>()->RArea = true;
        Animator* enemyAnim = enemy.GetComponent<Animator>();
        enemyAnim->SetTrigger("RADStart");
        enemyAnim->ResetTrigger("idle");
    }
}

void RestrictArea::OnTriggerExit(Collider& other) {
    // Whoever leaves, the hero's area pose ends; a hero still inside gets it back next step.
    anim->SetBool("StartRADeath", false);
    if (!IsEnemyTag(other.tag())) return;
    GameObject& enemy = other.gameObject();
    enemy.GetComponent<Enemy>()->RArea = false;
    Animator* enemyAnim = enemy.GetComponent<Animator>();
    enemyAnim->ResetTrigger("RADStart");
    enemyAnim->SetTrigger("idle");
}
