#pragma once
// On each level button: unlocks it when the save allows its level, else shows its lock picture.
// The button's object name ("Level1".."Level10") alone says which level it stands for. An open
// card wears the gold accent and a play sign in the lock's place; a locked one shows neither. A
// level below the highest unlocked one has been won, so its card also wears the won badge; the
// save keeps no more than that count, so the last level never shows one.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"

class LockButton : public Behaviour {
public:
    Ref<Image> LockImage;  // the lock picture over the button
    Ref<Image> Accent;     // the gold bar along the card's top, shown only while open
    Ref<Image> PlayImage;  // the play sign in the lock's place, shown only while open
    Ref<GameObject> WonMark;  // the badge of a level already won

    // Reads the unlocked level once, as the screen is created.
    void Awake() override;

    QM_COMPONENT(LockButton, fields(LockImage, Accent, PlayImage, WonMark))

private:
    int ReachLevel = 0;  // the highest unlocked level, as the save holds it
    // Whether this button's level lies below `reachLevel`, the highest unlocked one.
    bool WonBelow(int reachLevel) const;
};
