#pragma once
// On each level button: unlocks it when the save allows its level, else shows its lock picture.
// The button's object name ("Level1".."Level10") alone says which level it stands for. An open
// card wears the gold accent and a play sign in the lock's place; a locked one shows neither.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"

class LockButton : public Behaviour {
public:
    Ref<Image> LockImage;  // the lock picture over the button
    Ref<Image> Accent;     // the gold bar along the card's top, shown only while open
    Ref<Image> PlayImage;  // the play sign in the lock's place, shown only while open

    // Reads the unlocked level once, as the screen is created.
    void Awake() override;

    QM_COMPONENT(LockButton, fields(LockImage, Accent, PlayImage))

private:
    int ReachLevel = 0;  // the highest unlocked level, as the save holds it
};
