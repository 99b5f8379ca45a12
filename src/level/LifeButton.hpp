#pragma once
// The death panel's "Use a Life" button: with no life left in the save it cannot revive anyone,
// so it looks disabled (grey instead of gold) and its label says why. It looks again each time the
// panel opens.
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Text.hpp"

class Image;

class LifeButton : public Behaviour {
public:
    Ref<Text> Label;                            // the button's own label
    std::string noLivesText = "No lives left";  // the label while no life is left
    Color noLivesColor{0.5f, 0.5f, 0.5f, 1};    // the button's face meanwhile, before the disabled tint
    Color noLivesTextColor{1, 1, 1, 1};         // the label's colour meanwhile

    void OnEnable() override;

    QM_COMPONENT(LifeButton, fields(Label, noLivesText, noLivesColor, noLivesTextColor))

private:
    // Shows whether a life is there to spend.
    void Show(bool usable);

    bool read_ = false;  // the scene's own look below has been kept
    std::string usableText_;
    Color usableColor_, usableTextColor_;
};
