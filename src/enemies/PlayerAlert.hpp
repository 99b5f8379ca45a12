#pragma once
// The hero's alert volume: every enemy inside it chases and strikes, and the hero stands alert
// while one is near.
#include "platform/core/Behaviour.hpp"

class PlayerAlert : public Behaviour {
public:
    // The volume's layer passes through the trigger layer, so walk zones never count it.
    void Awake() override;
    // An enemy coming in takes one move (while the hero lives) and cries.
    void OnTriggerEnter(Collider& other) override;
    // A living enemy inside moves, or idles while the hero is dead; the hero stays alert.
    void OnTriggerStay(Collider& other) override;
    // An enemy going out idles, and the hero drops his stance.
    void OnTriggerExit(Collider& other) override;

    QM_COMPONENT(PlayerAlert)
};
