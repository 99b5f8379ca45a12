#pragma once
// The death panel's "Use a Life" button: with no life left in the save it cannot revive anyone,
// so it looks disabled and its label says why. It looks again each time the panel opens.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Text.hpp"

class LifeButton : public Behaviour {
public:
    Ref<Text> Label;                         // the button's own label
    std::string noLivesText = "No lives left";  // the label while no life is left

    void OnEnable() override;

    QM_COMPONENT(LifeButton, fields(Label, noLivesText))

private:
    std::string usableText_;  // the label as the scene has it, for when lives are back
    bool read_ = false;       // usableText_ holds the scene's label
};
