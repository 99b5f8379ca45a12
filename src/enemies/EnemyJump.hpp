#pragma once
// A volume that makes enemies leap: a kick up on the way in, and a lift while they stay.
#include "platform/core/Behaviour.hpp"

class EnemyJump : public Behaviour {
public:
    static constexpr float kStayLift = 1.0f;  // upward impulse on each step inside

    float JumpValue = 2;  // upward impulse when an enemy enters

    // An enemy coming in is kicked up by JumpValue.
    void OnTriggerEnter(Collider& other) override;
    // An enemy inside is lifted by one on every physics step.
    void OnTriggerStay(Collider& other) override;

    QM_COMPONENT(EnemyJump, fields(JumpValue))
};
