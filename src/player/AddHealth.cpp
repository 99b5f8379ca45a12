#include "player/AddHealth.hpp"

#include "platform/physics/Collider.hpp"
#include "player/HealthBar.hpp"

void AddHealth::OnTriggerEnter(Collider& other) {
    // Recognised by the object's name, not its tag.
    if (other.name() != "Player") return;
    other.gameObject().GetComponent<HealthBar>()->AddHealth(kHeal);
    Destroy(gameObject());
}
