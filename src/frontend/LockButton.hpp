#pragma once
// On each level button: unlocks it when the save allows its level, else shows its lock picture.
// The button's object name ("Level1".."Level10") alone says which level it stands for.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"

class LockButton : public Behaviour {
public:
    Ref<Image> LockImage;  // the lock picture over the button

    // Reads the unlocked level once, as the screen is created.
    void Awake() override;

    QM_COMPONENT(LockButton, fields(LockImage))

private:
    int ReachLevel = 0;  // the highest unlocked level, as the save holds it
};
