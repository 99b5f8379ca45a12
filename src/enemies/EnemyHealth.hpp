#pragma once
// An enemy's hit points: set by level and kind, taken by the sword and by damaging areas.
#include "platform/core/Behaviour.hpp"
#include "platform/render/ParticleSystem.hpp"

class Enemy;

class EnemyHealth : public Behaviour {
public:
    float Hitpoint = 100;                 // remaining hit points, never below 0 after a blow
    Ref<ParticleSystem> BloodEffectVFX;   // the enemy's blood effect

    // Takes the blood effect and sets the starting hit points.
    void Start() override;
    // Starting hit points by the level scene and the enemy's tag.
    void HealthAllocation();
    // A sword blow.
    void TakeDamagebyPlayer(float Damage);
    // One physics step of a damaging area.
    void TakeDamageRA(float Damage);

    QM_COMPONENT(EnemyHealth, fields(Hitpoint), ops(HealthAllocation, TakeDamagebyPlayer, TakeDamageRA))

private:
    Enemy* Owner() const;
    void Die();
};
