#pragma once
// The on-screen joystick: a pad image with its knob as first child. Pressing and dragging on the
// pad gives an input of length at most 1 and moves the knob; letting go stops the hero at once.
// Without a touch the axes fall back to the named input axes (keys, game pad). The player's dead
// zone acts on each axis of the touch as it does on the pad's stick.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"

class Joystick : public Behaviour {
public:
    Ref<Image> bgImage;             // the pad, on the joystick's own element
    Ref<Image> joystickImg;         // the knob, on the first child element
    Vector3 inputVector{0, 0, 0};   // x right, z forward, y always 0; length at most 1
    Ref<GameObject> Player;         // the hero's object, which carries Hero
    float deadZone = 0;             // each axis of the touch within this of the centre reads 0 (settings)

    void Start() override;
    void OnDrag(PointerEventData& ped) override;
    // The knob jumps to the touch at once.
    void OnPointerDown(PointerEventData& ped) override;
    void OnPointerUp(PointerEventData& ped) override;
    // Hidden under a panel it hears no release, so it lets go there as a lifted finger does: no
    // steering outlives it, and a hero it was steering halts.
    void OnDisable() override;

    // The touch's x past the dead zone when it is not 0, else the "Horizontal" axis.
    float Horizontal() const;
    // The touch's z past the dead zone when it is not 0, else the "Vertical" axis.
    float Vertical() const;

    QM_COMPONENT(Joystick, fields(Player))

private:
    bool held_ = false;  // a finger pressed the pad and has not let go
};
