#pragma once
// A pointer that travels with the hero at a fixed offset and turns, level, to face the girl.
#include "platform/core/Behaviour.hpp"

class GirlDirection : public Behaviour {
public:
    Ref<GameObject> Player;      // the hero
    Vector3 Offset{0, 0, 0};     // pointer position minus hero position, taken when first enabled
    Ref<GameObject> Girl;        // the girl to point at

    void Start() override;
    // Turns to the girl, then follows the hero, after everything else of the frame has moved.
    void LateUpdate() override;

    QM_COMPONENT(GirlDirection, fields(Player, Offset, Girl))
};
