#pragma once
// The start screen: prepares the save database, leads to the rules pages and the About page, opens
// the maker's other games and asks before quitting. Owns the flag that lets the level selection
// show the rating request.
#include "platform/core/Behaviour.hpp"

class StartScript : public Behaviour {
public:
    // 1 lets the level selection show the rating request; never reset by a scene load.
    static inline int RatePanelEnabled = 0;

    Ref<GameObject> Sfx;        // carries the SSSfx that plays the click
    Ref<GameObject> QuitPanel;  // the quit dialog

    // Sets the save database's path (on creation of the screen)...
    void Awake() override;
    // ...and creates its tables on the first run (when first enabled).
    void Start() override;
    // Click, then the first rules page after 0.2 s.
    void GameRule1();
    // Click, then the About page after 0.2 s.
    void About();
    // Click, then the start screen again after 0.2 s.
    void StartScreen();
    // Shows the quit dialog.
    void Quit();
    // Ends the application at once.
    void GameQuit();
    // Hides the quit dialog.
    void NoQuit();
    // Opens the store page of the maker's other game.
    void ToviGame();
    // Opens the store page of the maker's second other game.
    void BrellGame();

    // The click, 0.2 s, then the named scene.
    Sequence waitGameRule1();
    Sequence waitAbout();
    Sequence waitStartScreen();

    QM_COMPONENT(StartScript, fields(Sfx, QuitPanel),
                 ops(GameRule1, About, StartScreen, Quit, GameQuit, NoQuit, ToviGame, BrellGame),
                 statics(RatePanelEnabled))

};
