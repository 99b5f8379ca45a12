/*
 * Registers the enemy classes, from the enemy itself and its health and weapon to the triggers
 * around it. A new enemy component belongs in this list, since the scene loader finds classes
 * through the registry.
 */
#include "enemies/EnemyComponents.hpp"

#include "enemies/AfeterDead.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyActive.hpp"
#include "enemies/EnemyAttack.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/EnemyJump.hpp"
#include "enemies/EnemySoundScript.hpp"
#include "enemies/PlayerAlert.hpp"

void RegisterEnemyComponents() {
    ComponentRegistry::Register<Enemy>();
    ComponentRegistry::Register<EnemyHealth>();
    ComponentRegistry::Register<EnemyAttack>();
    ComponentRegistry::Register<EnemySoundScript>();
    ComponentRegistry::Register<EnemyActive>();
    ComponentRegistry::Register<EnemyJump>();
    ComponentRegistry::Register<AfeterDead>();
    ComponentRegistry::Register<PlayerAlert>();
}
