/*
 * Turns a press, drag and release into Grab, PlacePivot and Drop on the layout; held_ carries the
 * control's index between them, and while it is -1 neither later call is made.
 */
#include "input_camera/ControlLayoutMode.hpp"

#include "input_camera/ControlLayout.hpp"
#include "platform/ui/PointerEventData.hpp"

void ControlLayoutMode::OnPointerDown(PointerEventData& ped) {
    held_ = layout->ControlAt(ped.position);
    if (held_ < 0) return;
    grip_ = layout->PivotOnScreen(held_) - ped.position;
    layout->Grab(held_);
}

void ControlLayoutMode::OnDrag(PointerEventData& ped) {
    if (held_ >= 0) layout->PlacePivot(held_, ped.position + grip_);
}

void ControlLayoutMode::OnPointerUp(PointerEventData&) {
    if (held_ >= 0) layout->Drop(held_);
    held_ = -1;
}
