#pragma once
// The level's panel controller: opens and closes the pause, win, death, time-up, reward and
// notice panels, freezes and releases game time, and leads back to the level selection.
#include <vector>

#include "level/Lose.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Text.hpp"

class Hero;
class TimeScript;

class PanelScript : public Behaviour {
public:
    static constexpr float kRescueThreshold = 10.0f;  // at death, this little time left is renewed
    static constexpr float kFreshMinute = 60.0f;      // the renewed time
    static constexpr float kDeathPanelDelay = 2.0f;   // scaled seconds from death to its panel
    static constexpr const char* kLifesSuffix = " Lifes";
    static constexpr const char* kMenuScene = "levelScenes";
    static constexpr const char* kAdPlacement = "Levels";

    Ref<GameObject> PauseMenuUI;         // pause panel
    Ref<TimeScript> Timescript;          // the level's countdown
    Ref<Lose> losescript;                // the lose cut-scene on the girl
    Ref<GameObject> TimeUPUI;            // time-up panel
    Ref<GameObject> GameLoseUI;          // death panel
    Ref<GameObject> WinningUI;           // winning panel
    Ref<GameObject> CongratsUI;          // a revive earned by a video
    Ref<GameObject> InternetFaildUI;     // no network connection
    Ref<GameObject> VideoLoadingUI;      // a video is loading
    Ref<GameObject> CongratsTimeGotUI;   // extra time earned by a video
    Ref<GameObject> VideoLoadingFaildUI; // a video failed to load
    Ref<Hero> HeroScript;                // the hero
    Ref<Text> JemText;                   // the lives count on the death panel
    Ref<Text> GameLoseNotice;            // on the death panel: says when a life could not be spent
    // The stick, the action buttons and the pause button. Every panel that stops play (pause,
    // death, time-up, win) takes them off the screen, since its backdrop leaves none of them
    // pressable; they come back as they were when play goes on.
    std::vector<Ref<GameObject>> PlayControls;

    // Listens for the game losing the focus while the level is shown.
    void OnEnable() override;
    void OnDisable() override;
    // Opens the pause panel, hides the play controls and stops game time, unless the level is won
    // or the hero is dead.
    void Pause();
    // Clears the hero's death, hides the pause, time-up, death and loading panels, brings the play
    // controls back (unless the level is won), time runs.
    void Resume();
    // Back to the level selection at normal speed.
    void Menu();
    // Allows the rating request, then back to the level selection.
    void Next();
    // Shows the winning panel and hides the play controls; again while shown changes nothing.
    void WinningPanel();
    // The hero died: maybe a fresh minute, the death panel 2 s later with the lives count.
    void GameLose();
    // The time is up: game time stops and the time-up panel opens over hidden play controls.
    void TimeUP();
    // Asks for a rewarded video, or tells that there is no network.
    void RewardVideo();
    // A video was watched to the end: confirms a revive or extra time.
    void Rewarded();
    // Replaces the loading notice with the revive confirmation.
    void LoadCongrats();
    // Closes the revive confirmation and revives the hero.
    void ClickCongratsOK();
    // Replaces the loading notice with the extra-time confirmation.
    void LoadCongratsTimeGotUI();
    // Closes the extra-time confirmation and gives the hero another chance.
    void ClickCongratsTimeGotUIOK();
    // Shows the no-network notice.
    void LoadInternetFaildUI();
    // Hides the no-network notice.
    void ClickInternetFaildOK();
    // Shows the video-loading notice.
    void videoLoading();
    // Hides the video-loading notice.
    void videoLoaded();
    // Shows the video-failed notice.
    void videoLoadingFaildUI();
    // Hides the video-failed notice.
    void videoLoadingFaildUIOK();

    QM_COMPONENT(PanelScript,
                 fields(PauseMenuUI, Timescript, losescript, TimeUPUI, GameLoseUI, WinningUI,
                        CongratsUI, InternetFaildUI, VideoLoadingUI, CongratsTimeGotUI,
                        VideoLoadingFaildUI, HeroScript, JemText, GameLoseNotice, PlayControls),
                 ops(Pause, Resume, Menu, Next, WinningPanel, GameLose, TimeUP, RewardVideo, Rewarded,
                     LoadCongrats, ClickCongratsOK, LoadCongratsTimeGotUI, ClickCongratsTimeGotUIOK,
                     LoadInternetFaildUI, ClickInternetFaildOK, videoLoading, videoLoaded,
                     videoLoadingFaildUI, videoLoadingFaildUIOK))

private:
    int focusListener = 0;  // the focus subscription while enabled, 0 when none
    // A running level pauses itself when the game loses the focus; it never resumes on its own.
    void FocusChanged(bool focused);
    Sequence WaitDeadPanel();
    void ShowPlayControls(bool shown);
    void ShowLifes();
};

// The hero and the countdown refer back to the panels, so they come after the class.
#include "level/TimeScript.hpp"
#include "player/Hero.hpp"
