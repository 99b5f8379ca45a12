#include "frontend/LockButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "save/SaveConnection.hpp"

bool LockButton::WonBelow(int reachLevel) const {
    // Winning level k is what opened level k + 1.
    for (int i = 1; i < reachLevel; ++i)
        if (gameObject().name == "Level" + std::to_string(i)) return true;
    return false;
}

void LockButton::Awake() {
    try {
        SaveConnection save;
        ReachLevel = save.Get<Levels>(1).UnlockLevels;
        Button* button = GetComponent<Button>();
        if (ReachLevel <= 10) {
            if (ReachLevel == 0) ReachLevel = 1;
            for (int i = 1; i <= ReachLevel; ++i)
                if (gameObject().name == "Level" + std::to_string(i)) button->interactable = true;
        }
        // A value above 10 or below 0 unlocks nothing; the lock, the accent and the play sign follow
        // the button either way.
        const bool open = button->interactable;
        LockImage->SetEnabled(!open);
        if (Accent) Accent->SetEnabled(open);
        if (PlayImage) PlayImage->SetEnabled(open);
        if (WonMark) WonMark->SetActive(open && WonBelow(ReachLevel));
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}
