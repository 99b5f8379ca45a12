#pragma once
// A wave trigger: the hero walking in wakes the enemy group of the trigger's name, and the
// trigger goes away for good.
#include "platform/core/Behaviour.hpp"

class EnemyActive : public Behaviour {
public:
    Ref<GameObject> SubEnemies2;  // woken by "SubEnemyTrigger2"
    Ref<GameObject> SubEnemies3;  // woken by "SubEnemyTrigger3"
    Ref<GameObject> SubEnemies4;  // woken by "SubEnemyTrigger4"
    Ref<GameObject> SubEnemies5;  // woken by "SubEnemyTrigger5"
    Ref<GameObject> SubEnemies6;  // woken by "SubEnemyTrigger6"
    Ref<GameObject> SubEnemies7;  // woken by "SubEnemyTrigger7"

    // The hero wakes the group of this trigger's name; the trigger goes either way.
    void OnTriggerEnter(Collider& other) override;

    QM_COMPONENT(EnemyActive, fields(SubEnemies2, SubEnemies3, SubEnemies4, SubEnemies5, SubEnemies6, SubEnemies7))
};
