#pragma once
// A rules page: moves between the four pages, on to the level selection, or back to the start.
#include "platform/core/Behaviour.hpp"

class GameRule : public Behaviour {
public:
    Ref<GameObject> Sfx;  // carries the SSSfx that plays the click

    // Click, then rules page 1 (2, 3, 4) after 0.2 s.
    void GameRule1();
    void GameRule2();
    void GameRule3();
    void GameRule4();
    // Click, then the level selection after 0.2 s.
    void play();
    // Click, then the start screen after 0.2 s.
    void StartScreen();

    // The click, 0.2 s, then the page, the level selection or the start screen.
    Sequence waitGameRule1();
    Sequence waitGameRule2();
    Sequence waitGameRule3();
    Sequence waitGameRule4();
    Sequence ActionPlay();
    Sequence waitStartScreen();

    QM_COMPONENT(GameRule, fields(Sfx), ops(GameRule1, GameRule2, GameRule3, GameRule4, play, StartScreen))

};
