#pragma once
// A walk zone. All zones share one count of the colliders inside them; the hero walks on the
// ground only while it is above zero.
#include "platform/core/Behaviour.hpp"

class Layertriscript : public Behaviour {
public:
    // Entries minus exits over every zone; never reset, not even by a scene load.
    static inline int count = 0;
    // True while no collider is inside any zone.
    static bool isEmpty() { return count == 0; }

    // Every collider counts, whatever its tag or layer.
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { --count; }

    QM_COMPONENT(Layertriscript, statics(count))
};
