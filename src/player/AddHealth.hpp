#pragma once
// A health pickup: heals the hero by 30 when he walks into it, then disappears, even at full health.
#include "platform/core/Behaviour.hpp"

class AddHealth : public Behaviour {
public:
    static constexpr float kHeal = 30.0f;  // hit points one pickup restores

    // Heals the object named "Player" and uses the pickup up; anything else passes through.
    void OnTriggerEnter(Collider& other) override;

    QM_COMPONENT(AddHealth)
};
