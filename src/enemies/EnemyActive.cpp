/*
 * Switches on an enemy group when the hero enters, choosing it by the trigger object's own name.
 */
#include "enemies/EnemyActive.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "platform/physics/Collider.hpp"

void EnemyActive::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Holds pointers to the fields, so the loop reads the references set in the scene. An unlisted
    // name or an unset group wakes nothing.
    const std::array<std::pair<std::string_view, const Ref<GameObject>*>, 6> waves = {{
        {"SubEnemyTrigger2", &SubEnemies2},
        {"SubEnemyTrigger3", &SubEnemies3},
        {"SubEnemyTrigger4", &SubEnemies4},
        {"SubEnemyTrigger5", &SubEnemies5},
        {"SubEnemyTrigger6", &SubEnemies6},
        {"SubEnemyTrigger7", &SubEnemies7},
    }};
    for (const auto& [name, group] : waves)
        if (gameObject().name == name && *group) (*group)->SetActive(true);
    // Every wave trigger fires at most once, woken group or not.
    Destroy(gameObject());
}
