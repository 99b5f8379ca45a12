#pragma once
// The level buttons and the back button of the level selection: remembers the chosen level and
// leaves for the loading screen (or, for "Back", for the start screen) after the click.
#include <string>

#include "platform/core/Behaviour.hpp"

class LevelSelection : public Behaviour {
public:
    // The level scene the loading screen loads; kept across scene loads.
    static inline std::string ChooseLevel = "Level1";

    Ref<GameObject> Sfx;  // carries the LevelAudioSfx that plays the click

    // "Level1".."Level10" chooses that level; "Back" returns to the start screen. Either way the
    // click plays and the next scene loads 0.2 s later.
    void SelectLevel(const std::string& ActionName);
    // The click, 0.2 s, then the loading screen or, after "Back", the start screen.
    Sequence ActionLevel();

    QM_COMPONENT(LevelSelection, fields(Sfx), ops(SelectLevel), statics(ChooseLevel))

private:
    std::string BackAction;  // "Back" once this component handled the back button
};
