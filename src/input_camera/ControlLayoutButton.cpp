/*
 * Searches the scene once at Start, keeping the last ControlLayout found; without one the button
 * is not interactable and MoveControls does nothing.
 */
#include "input_camera/ControlLayoutButton.hpp"

#include "input_camera/ControlLayout.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"

void ControlLayoutButton::Start() {
    for (GameObject* go : gameObject().scene().AllObjects())
        if (ControlLayout* found = go->GetComponent<ControlLayout>()) layout_ = found;
    if (Button* button = GetComponent<Button>()) button->interactable = static_cast<bool>(layout_);
}

void ControlLayoutButton::MoveControls() {
    if (layout_) layout_->MoveControls();
}
