#pragma once
// A mini-map marker, the child of what it marks (an enemy, the girl, a health pickup). Near the
// hero it sits over its object; far away it is drawn in to at most 43 units from the hero, on
// the line towards its object, and lifted to the height of its kind, so it still shows the way.
#include "platform/core/Behaviour.hpp"

class MapScript : public Behaviour {
public:
    static constexpr float kRimRadius = 43.0f;     // farthest a far marker is placed from the hero
    static constexpr float kEnemyHeight = 43.0f;   // a far "EnemyTarget"
    static constexpr float kGirlHeight = 55.0f;    // a far "GirlTarget": above every enemy
    static constexpr float kHealthHeight = 42.0f;  // a far "Health": below every enemy

    Ref<Transform> PlayerTrans;        // the hero
    float SwitchDistance = 0;          // beyond this distance from the hero the marker is drawn in
    Vector3 Offset{0, 0, 0};           // marked object minus hero, while far
    Ref<Transform> ActualTrasaction;   // the marker's own transform, taken when first enabled

    void Start() override;
    // Places the marker after everything else of the frame has moved.
    void LateUpdate() override;

    QM_COMPONENT(MapScript, fields(PlayerTrans, SwitchDistance, Offset, ActualTrasaction))
};
