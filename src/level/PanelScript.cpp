#include "level/PanelScript.hpp"

#include <exception>
#include <string>

#include "adverts/vantixAdscript.hpp"
#include "frontend/StartScript.hpp"
#include "level/Lose.hpp"
#include "level/TimeScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "player/Hero.hpp"
#include "save/SaveConnection.hpp"

void PanelScript::OnEnable() {
    focusListener = InputSystem::AddFocusListener([this](bool focused) { FocusChanged(focused); });
    // A level that opens while the game has no focus (a phone held upright) opens paused.
    if (!InputSystem::focused()) FocusChanged(false);
}

// The listener captures this, so it is removed before the component can go away while still
// subscribed.
void PanelScript::OnDisable() {
    InputSystem::RemoveFocusListener(focusListener);
    focusListener = 0;
}

void PanelScript::FocusChanged(bool focused) {
    // With a panel already freezing the game there is nothing left to pause.
    if (!focused && Time::timeScale() > 0) Pause();
}

void PanelScript::Pause() {
    // Once the level is won, or while the hero is dead and his panel is coming, there is nothing
    // to pause: Resume() would wave the dead hero on.
    if (Hero::winning || Hero::Dead) return;
    PauseMenuUI->SetActive(true);
    ShowPlayControls(false);
    Time::SetTimeScale(0);
}

void PanelScript::Resume() {
    Hero::Dead = false;
    PauseMenuUI->SetActive(false);
    TimeUPUI->SetActive(false);
    GameLoseUI->SetActive(false);
    VideoLoadingUI->SetActive(false);
    // Once the level is won they stay gone, even when a late death is revived.
    ShowPlayControls(!Hero::winning);
    Time::SetTimeScale(1);
}

void PanelScript::Menu() {
    // A panel may have left the scale at 0, so it is restored before the scene changes.
    Time::SetTimeScale(1);
    SceneManager::LoadScene(kMenuScene);
}

void PanelScript::Next() {
    StartScript::RatePanelEnabled = 1;
    Menu();
}

void PanelScript::WinningPanel() {
    WinningUI->SetActive(true);
    ShowPlayControls(false);
}

void PanelScript::GameLose() {
    try {
        // Dying in the last seconds earns a fresh minute once revived.
        if (Timescript->DurTime <= kRescueThreshold) {
            TimeUPUI->SetActive(false);
            Timescript->DurTime = kFreshMinute;
            losescript->RevertLose();
        }
        // Started before the lives are read, so if the save throws, the error is logged and the
        // death panel still opens.
        StartSequence(WaitDeadPanel());
        ShowLifes();
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}

void PanelScript::TimeUP() {
    Time::SetTimeScale(0);
    TimeUPUI->SetActive(true);
    ShowPlayControls(false);
}

void PanelScript::RewardVideo() {
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        LoadInternetFaildUI();
        return;
    }
    // The rewarded video comes from the advert controller; without one no video is ready and
    // the panel stays as it is.
    if (vantixAdscript* ads = vantixAdscript::AdInstance.get()) ads->ShowRewardAd("Levels");
}

void PanelScript::Rewarded() {
    // Death is tested first, so a dead hero gets the revive even with no time left; if he is alive
    // with time remaining, nothing opens.
    if (Hero::Dead) LoadCongrats();
    else if (Timescript->DurTime <= 0) LoadCongratsTimeGotUI();
}

void PanelScript::LoadCongrats() {
    VideoLoadingUI->SetActive(false);
    CongratsUI->SetActive(true);
}

void PanelScript::ClickCongratsOK() {
    CongratsUI->SetActive(false);
    HeroScript->ResetDead();
}

void PanelScript::LoadCongratsTimeGotUI() {
    VideoLoadingUI->SetActive(false);
    CongratsTimeGotUI->SetActive(true);
}

void PanelScript::ClickCongratsTimeGotUIOK() {
    CongratsTimeGotUI->SetActive(false);
    HeroScript->ResetLose();
}

void PanelScript::LoadInternetFaildUI() { InternetFaildUI->SetActive(true); }
void PanelScript::ClickInternetFaildOK() { InternetFaildUI->SetActive(false); }
void PanelScript::videoLoading() { VideoLoadingUI->SetActive(true); }
void PanelScript::videoLoaded() { VideoLoadingUI->SetActive(false); }
void PanelScript::videoLoadingFaildUI() { VideoLoadingFaildUI->SetActive(true); }
void PanelScript::videoLoadingFaildUIOK() { VideoLoadingFaildUI->SetActive(false); }

Sequence PanelScript::WaitDeadPanel() {
    co_await Wait(kDeathPanelDelay);
    GameLoseUI->SetActive(true);
    ShowPlayControls(false);
    Time::SetTimeScale(0);
}

void PanelScript::ShowPlayControls(bool shown) {
    for (Ref<GameObject>& control : PlayControls)
        if (control) control->SetActive(shown);
}

void PanelScript::ShowLifes() {
    SaveConnection save;
    JemText->text = std::to_string(save.Get<Lifes>(1).LifecountValue()) + kLifesSuffix;
}
