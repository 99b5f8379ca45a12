/*
 * Loads both clips into statics shared between instances, then picks one by its exact name and
 * plays it at full volume on the assigned source.
 */
#include "frontend/LevelAudioSfx.hpp"

#include "platform/audio/Resources.hpp"

void LevelAudioSfx::Start() {
    ClickSoundLeftRight = Resources::LoadAudioClip("ClickSoundLeftRight");
    ClickSoundLevelBtn = Resources::LoadAudioClip("ClickSoundLevelBtn");
}

void LevelAudioSfx::PlaySound(const std::string& Clip) {
    if (Clip == "ClickSoundLeftRight") AudioSound->PlayOneShot(ClickSoundLeftRight, 1.0f);
    else if (Clip == "ClickSoundLevelBtn") AudioSound->PlayOneShot(ClickSoundLevelBtn, 1.0f);
}
