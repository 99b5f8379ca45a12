/*
 * Performs the win and plays the girl's greeting. Winning() switches to the win camera, stops the
 * countdown through TimeScript::Timeout and raises WinningTrigger, which lets Update() turn her to
 * the hero and pick her animation by distance. Unlocking the next level comes last and its
 * std::exceptions end in the log, so the win on screen stands without the save.
 */
#include "level/GirlScript.hpp"

#include <exception>

#include "frontend/LevelSelection.hpp"
#include "level/BackgroundSounds.hpp"
#include "level/TimeScript.hpp"
#include "platform/core/Log.hpp"
#include "save/LevelUnlock.hpp"

void GirlScript::Start() { gamestart(); }

void GirlScript::Update() {
    if (!WinningTrigger) return;
    const Vector3 girl = transform().position();
    const Vector3 hero = Player->transform().position();
    const float d = Distance(girl, hero);
    // Aiming at her own height keeps her upright: she turns about the vertical axis only.
    transform().LookAt(Vector3(hero.x, girl.y, hero.z));
    if (d > kGreetDistance) GirlAnim->SetBool("idle", true);
    else GirlAnim->SetBool("Kiss", true);
}

void GirlScript::gamestart() {
    Maincamera->SetEnabled(true);
    Girlcamera->SetEnabled(false);
    RoundCamera->SetEnabled(false);
}

void GirlScript::Winning() {
    Maincamera->SetEnabled(false);
    Girlcamera->SetEnabled(false);
    RoundCamera->SetEnabled(true);
    WinningTrigger = true;
    AlertText->SetEnabled(false);
    AlertImage->SetEnabled(false);
    TimeScript::Timeout = true;
    BackgroundSounds::WinningAudio();
    UnlockNextLevel();
}

void GirlScript::UnlockNextLevel() {
    if (SaveNotice) SaveNotice->text.clear();
    try {
        const std::string failed = LevelUnlock::Win(LevelSelection::ChooseLevel, ReachLevel);
        // The win panel, which opens next, says that the next level is not saved yet.
        if (SaveNotice) SaveNotice->text = failed;
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}
