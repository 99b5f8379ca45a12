#pragma once
// An enemy's weapon volume: hurts and pushes the hero's body, and stores a block when it meets
// the sword while the hero is blocking.
#include "platform/core/Behaviour.hpp"

class EnemyAttack : public Behaviour {
public:
    static inline bool PlayerBlock = false;  // one stored block for the whole level
    static constexpr float kPush = 400.0f;   // force pushing the hero away

    float Damage = 5;                        // hit points one body contact takes
    Vector3 moveDirectionPush{0, 0, 0};      // horizontal direction from the enemy to the hero

    // The hero's body is hit (or the stored block spent); his blocking sword stores a block.
    void OnTriggerEnter(Collider& other) override;

    QM_COMPONENT(EnemyAttack, fields(Damage), statics(PlayerBlock))
};
