#pragma once
// The level-selection screen as a whole: the three level pages gliding between five slots, the
// lives label, the rating request, the "+1 life" rewarded video and its panels.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

class LevelController : public Behaviour {
public:
    // The five page slots, left to right; only their positions are used.
    Ref<GameObject> LeftGameobject2, LeftGameobject1, CenterGameobject, RightGameobject1, RightGameobject2;
    // The three level pages, in their fixed order.
    Ref<GameObject> Object1, Object2, Object3;
    Ref<GameObject> Sfx;                   // carries the LevelAudioSfx that plays the clicks
    Ref<Text> LifeText;                    // "Lifes :2"
    Ref<GameObject> RatePanel;             // the request to rate the game
    Ref<GameObject> LoadInternetFaildUI;   // no network for a rewarded video
    Ref<GameObject> CongratsUI;            // a life was granted
    Ref<GameObject> VideoLoadingUIFaild;   // the video could not be loaded
    Ref<GameObject> ErrorPanel;            // granting a life failed
    Ref<Text> ErrorText;                   // the failure's message inside ErrorPanel
    Ref<Button> LeftArrow, RightArrow;     // each looks disabled while no page lies past it
    Ref<Text> SaveNotice;                  // one line when the save was replaced or could not be written

    // Writes again a won level's unlock that could not be written, and shows the save's news.
    void Awake() override;
    // Shows the rating request if due, then the lives.
    void Start() override;
    // Glides the three pages towards their slots; dims an arrow with no page past it.
    void Update() override;

    // Shows the rating request when the player has not rated and came back from a won level.
    void Rated();
    // Shows the lives held, as "Lifes :" and the number.
    void GetLifes();
    // Brings the next page to the centre (up to the third).
    void RightClick();
    // Same pages as RightClick, counted the other way (down to -2).
    void LeftClick();
    // Asks for a rewarded video when the network is reachable, else shows LoadInternetFaildUI.
    void ShowRewardAd();
    // Grants more lives after a rewarded video; a failure shows ErrorPanel with its message.
    void AddLifes(int lifes);
    // Each hides its panel: no network, life granted, error, video not loaded.
    void InfaildOK();
    void CongratsOK();
    void ErrorPanelOK();
    void VideoLoadingFaildUIOK();
    // Records the rating, opens this game's store page and hides the request.
    void RateNow();
    // Hides the request until the player wins a level again.
    void RateLater();
    // Opens the store page of the maker's other game.
    void GotoTovi();

    // The level-button click, then a short pause.
    Sequence LifeBtnSounds();

    QM_COMPONENT(LevelController,
                 fields(LeftGameobject2, LeftGameobject1, CenterGameobject, RightGameobject1, RightGameobject2,
                        Object1, Object2, Object3, Sfx, LifeText, RatePanel, LoadInternetFaildUI, CongratsUI,
                        VideoLoadingUIFaild, ErrorPanel, ErrorText, LeftArrow, RightArrow, SaveNotice),
                 ops(Rated, GetLifes, RightClick, LeftClick, ShowRewardAd, AddLifes, InfaildOK, CongratsOK,
                     ErrorPanelOK, VideoLoadingFaildUIOK, RateNow, RateLater, GotoTovi))

private:
    void PlayClick(const char* clip);
    // Moves a page `fraction` of the way to its slot's position.
    static void Glide(GameObject& page, const GameObject& slot, float fraction);
    int count = 0;  // page offset, -2..2; its absolute value picks the page in the centre
};
