#include "level/TimeScript.hpp"

#include <string>

#include "level/Lose.hpp"
#include "level/PanelScript.hpp"
#include "platform/core/Time.hpp"
#include "player/Hero.hpp"

void TimeScript::Start() {
    AlertImage->SetEnabled(true);
    AlertText->SetEnabled(true);
    AlertText->text = kBanner;
    StartSequence(BannerHide());
    // Timeout is static and can still be true from an earlier level, so it is cleared here.
    Timeout = false;
}

void TimeScript::Update() {
    if (Timeout) return;
    // At 0.01 left, a 0.02 s frame gives -0.01, and the time-up follows on the next frame.
    if (DurTime >= 0) {
        DurTime -= Time::deltaTime();
    } else {
        // Set at once, so later frames return early and the time-up runs once.
        Timeout = true;
        DurTime = 0;
        GameObject::FindWithTag("Girl")->GetComponent<Lose>()->GameLose();
        StartSequence(WaitTimeUp());
    }
    // Dropping the fraction toward zero: a value between -1 and 0 shows as 0, never negative.
    TimeText->text = kPrefix + std::to_string(static_cast<int>(DurTime));
}

void TimeScript::ReChance() {
    GameObject::FindWithTag("Girl")->GetComponent<Lose>()->RevertLose();
    Timeout = false;
    DurTime = kFreshMinute;
}

void TimeScript::Addmin() { DurTime = kFreshMinute; }

Sequence TimeScript::BannerHide() {
    co_await Wait(kBannerTime);
    AlertText->SetEnabled(false);
    AlertImage->SetEnabled(false);
}

Sequence TimeScript::WaitTimeUp() {
    co_await Wait(kTimeUpDelay);
    // A win in these seconds ends the level: no time-up panel over the win panel, nothing frozen.
    if (Hero::winning) co_return;
    panelscript->TimeUP();
}
