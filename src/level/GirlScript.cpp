/*
 * Start selects the play camera, and Update does nothing until Winning sets WinningTrigger.
 * Winning switches to the win camera, stops the countdown through TimeScript::Timeout, changes the
 * music and only then turns to the save. UnlockNextLevel logs a standard exception instead of
 * passing it on, so a failed save leaves the rest of the win in place.
 */
#include "level/GirlScript.hpp"

#include <charconv>
#include <exception>
#include <string>

#include "frontend/LevelSelection.hpp"
#include "level/BackgroundSounds.hpp"
#include "level/TimeScript.hpp"
#include "platform/core/Log.hpp"
#include "save/SaveConnection.hpp"

namespace {
// The level number in a scene name: every "Level" removed, the rest read as a decimal integer.
int LevelNumber(const std::string& sceneName) {
    std::string rest = sceneName;
    // Each search resumes where the last erase happened, so "Level7" becomes "7".
    for (size_t at = rest.find("Level"); at != std::string::npos; at = rest.find("Level", at)) rest.erase(at, 5);
    int n = 0;
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, n);
    // The number must fill the whole rest: "7b" parses as 7 but stops before the end, so it is
    // refused.
    if (rest.empty() || error != std::errc() || stop != end)
        throw SaveError("the chosen level '" + sceneName + "' is not a level number");
    return n;
}
}  // namespace

void GirlScript::Start() { gamestart(); }

void GirlScript::Update() {
    if (!WinningTrigger) return;
    const Vector3 girl = transform().position();
    const Vector3 hero = Player->transform().position();
    const float d = Distance(girl, hero);
    // The target takes the girl's own height, so she turns towards the hero without tilting.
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
    try {
        SaveConnection save;
        ReachLevel = save.Get<Levels>(1).UnlockLevels;
        if (ReachLevel >= kLastLevel) return;
        // Replaying a level below the highest unlocked one unlocks nothing.
        const int n = LevelNumber(LevelSelection::ChooseLevel);
        // With level 4 the highest unlocked, winning 4 stores 5, while winning 2 leaves the save
        // alone.
        if (n != ReachLevel) return;
        ReachLevel = n + 1;
        save.SetUnlockLevels(ReachLevel);
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}
