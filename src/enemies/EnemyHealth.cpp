/*
 * Keeps an enemy's hit points and reports its death to the Enemy on the same object. Start sets
 * the opening value from level name and tag; the two damage methods subtract from it and call Die
 * at zero or below. Both ignore hits once Enemy::Dead is set.
 */
#include "enemies/EnemyHealth.hpp"

#include <array>
#include <string_view>

#include "enemies/Enemy.hpp"
#include "platform/core/Engine.hpp"

namespace {
struct HitPoints {
    std::string_view scene;
    float brute, girl, other;
};
// Starting hit points by level: the brute, the girl zombie, every other kind.
constexpr std::array<HitPoints, 10> kHitPoints = {{
    {"Level1", 70, 60, 60},
    {"Level2", 70, 60, 60},
    {"Level3", 70, 60, 60},
    {"Level4", 70, 60, 60},
    {"Level5", 80, 70, 60},
    {"Level6", 80, 70, 60},
    {"Level7", 90, 80, 70},
    {"Level8", 90, 80, 70},
    {"Level9", 100, 100, 90},
    {"Level10", 110, 100, 100},
}};
}  // namespace

void EnemyHealth::Start() {
    BloodEffectVFX = GetComponentInChildren<ParticleSystem>();
    HealthAllocation();
}

void EnemyHealth::HealthAllocation() {
    const std::string scene = SceneManager::ActiveSceneName();
    const std::string& tag = gameObject().tag;
    for (const HitPoints& row : kHitPoints) {
        // A scene without a row leaves Hitpoint unchanged.
        if (row.scene != scene) continue;
        // On Level7, for example, a brute gets 90, the girl 80 and other tags 70.
        Hitpoint = tag == "EnemyBrute" ? row.brute : tag == "EnemyZombieeGirl" ? row.girl : row.other;
        return;
    }
}

void EnemyHealth::TakeDamagebyPlayer(float Damage) {
    Enemy* enemy = Owner();
    if (enemy->Dead) return;
    Hitpoint -= Damage;
    enemy->Gut = true;
    if (Hitpoint <= 0) Die();
}

void EnemyHealth::TakeDamageRA(float Damage) {
    Enemy* enemy = Owner();
    if (enemy->Dead) return;
    Hitpoint -= Damage;
    enemy->RArea = true;
    // Bleeds on every physics step spent in the area.
    if (BloodEffectVFX) BloodEffectVFX->Play();
    if (Hitpoint <= 0) Die();
}

Enemy* EnemyHealth::Owner() const { return GetComponent<Enemy>(); }

void EnemyHealth::Die() {
    // Drops any overshoot: 5 points hit for 20 would otherwise stay at -15.
    Hitpoint = 0;
    Owner()->EnemyDead();
}
