#pragma once
// A camera that keeps its first offset from the hero and, once the level is won, turns on the
// spot about its own vertical axis.
#include "platform/core/Behaviour.hpp"

class CameraControll : public Behaviour {
public:
    Ref<GameObject> Player;      // the hero
    Vector3 Offset{0, 0, 0};     // camera position minus hero position, taken when first enabled
    float speed = 0;             // turn rate after the win, degrees per second

    void Start() override;
    // Follows the hero after everything else of the frame has moved.
    void LateUpdate() override;

    QM_COMPONENT(CameraControll, fields(Player, Offset, speed))
};
