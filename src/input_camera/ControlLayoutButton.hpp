#pragma once
// The settings panel's "Move controls" button: opens the layout mode over the level's controls.
// Where no level lies under the panel (the start screen) there is nothing to move, and it looks
// disabled.
#include "platform/core/Behaviour.hpp"

class ControlLayout;

class ControlLayoutButton : public Behaviour {
public:
    void Start() override;
    // Opens the layout mode of the level's controls.
    void MoveControls();

    QM_COMPONENT(ControlLayoutButton, ops(MoveControls))

private:
    Ref<ControlLayout> layout_;
};
