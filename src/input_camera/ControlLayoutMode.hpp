#pragma once
// The layout mode's overlay: lies over the whole canvas, so no control under it works while
// the player moves them; a finger put on a control drags it, keeping the same grip, and the
// control stays inside the safe area, and one let go on another goes back to where it lay clear.
// Its done and reset buttons lie above it.
#include "platform/core/Behaviour.hpp"

class ControlLayout;

class ControlLayoutMode : public Behaviour {
public:
    Ref<ControlLayout> layout;  // the controls it moves

    void OnPointerDown(PointerEventData& ped) override;
    void OnDrag(PointerEventData& ped) override;
    void OnPointerUp(PointerEventData& ped) override;

    QM_COMPONENT(ControlLayoutMode, fields(layout))

private:
    int held_ = -1;            // the control being dragged, or -1
    Vector2 grip_{0, 0};       // the control's pivot relative to the finger
};
