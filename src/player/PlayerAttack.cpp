#include "player/PlayerAttack.hpp"

#include <string_view>

#include "enemies/Enemy.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/GateScript.hpp"
#include "platform/audio/Resources.hpp"

namespace {
constexpr float kPushForce = 200.0f;
constexpr float kGateDamage = 35.0f;

// The damage of a blow on an enemy by its tag; 0 for anything that is no enemy.
float EnemyDamageFor(std::string_view tag) {
    if (tag == "EnemyBrute" || tag == "EnemyZombieeGirl") return 25;
    if (tag == "EnemyZombieeMale" || tag == "EnemyZombieePolice") return 35;
    return 0;
}
}  // namespace

void PlayerAttack::Start() { BloodAudio = Resources::LoadAudioClip("BloodSfx"); }

void PlayerAttack::OnTriggerEnter(Collider& other) {
    if (const float damage = EnemyDamageFor(other.tag()); damage > 0) HitEnemy(other.gameObject(), damage);
    else if (other.CompareTag("Gate")) HitGate(other.gameObject());
}

void PlayerAttack::HitEnemy(GameObject& enemy, float damage) {
    Enemy* e = enemy.GetComponent<Enemy>();
    // A body that is already down takes nothing and makes no sound.
    if (!e || e->Dead) return;
    e->GutAudio();
    if (auto* health = enemy.GetComponent<EnemyHealth>()) health->TakeDamagebyPlayer(damage);
    if (Rigidbody* body = enemy.GetComponent<Rigidbody>()) {
        moveDirectionPush = body->position() - PlayerRigidbody->position();
        moveDirectionPush.y = 0;
        body->AddForce(Normalized(moveDirectionPush) * kPushForce, ForceMode::Force);
    }
    e->EnemyBlood();
    WeponAudio->PlayOneShot(BloodAudio);
}

void PlayerAttack::HitGate(GameObject& gate) {
    GateScript* g = gate.GetComponent<GateScript>();
    if (!g) return;
    // The blow always lands; whether it counts is the gate's own rule.
    g->GutAudio();
    g->TakeDamagebyPlayer(kGateDamage);
    g->GateBlood();
    WeponAudio->PlayOneShot(BloodAudio);
}
