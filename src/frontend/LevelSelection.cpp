/*
 * Sorts a button press into a level choice, kept in a static for the loading screen, or a step
 * back, then starts the sequence that clicks and changes scene.
 */
#include "frontend/LevelSelection.hpp"

#include "frontend/LevelAudioSfx.hpp"
#include "platform/core/Engine.hpp"

void LevelSelection::SelectLevel(const std::string& ActionName) {
    if (ActionName != "Back") ChooseLevel = ActionName;
    else BackAction = "Back";
    StartSequence(ActionLevel());
}

Sequence LevelSelection::ActionLevel() {
    Sfx->GetComponent<LevelAudioSfx>()->PlaySound("ClickSoundLevelBtn");
    co_await Wait{0.2f};
    SceneManager::LoadScene(BackAction != "Back" ? "LoadScene" : "StartScreen");
}
