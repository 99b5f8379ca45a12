/*
 * Turns a press into a held control and a grip: a pivot at 110 pressed at 100 stays 10 ahead of
 * the finger throughout the drag.
 */
#include "input_camera/ControlLayoutMode.hpp"

#include "input_camera/ControlLayout.hpp"
#include "platform/ui/PointerEventData.hpp"

void ControlLayoutMode::OnPointerDown(PointerEventData& ped) {
    held_ = layout->ControlAt(ped.position);
    if (held_ >= 0) grip_ = layout->PivotOnScreen(held_) - ped.position;
}

void ControlLayoutMode::OnDrag(PointerEventData& ped) {
    if (held_ >= 0) layout->PlacePivot(held_, ped.position + grip_);
}

void ControlLayoutMode::OnPointerUp(PointerEventData&) { held_ = -1; }
