/*
 * Start fills both statics that WinningAudio uses, so it must have run before the win is played.
 */
#include "level/BackgroundSounds.hpp"

#include "platform/audio/Resources.hpp"

void BackgroundSounds::Start() {
    AudioSound = GetComponent<AudioSource>();
    WinningMusic = Resources::LoadAudioClip("WinningMusic");
}

void BackgroundSounds::WinningAudio() {
    AudioSound->Stop();
    AudioSound->PlayOneShot(WinningMusic);
}
