/*
 * Loads the hero's clips into static fields and plays them by key through one static audio source,
 * so callers need no instance. Start has to run first, since it fills both the clips and the
 * source.
 */
#include "player/PlayerSoundScript.hpp"

#include "platform/audio/Resources.hpp"

void PlayerSoundScript::Start() {
    SEmptyHit = Resources::LoadAudioClip("Emptysword");
    SHit = Resources::LoadAudioClip("triggersword");
    // Resource names and PlaySound keys are separate sets: "3601" is played by the key "360sword",
    // and "Playerheyyyy" by "Playerheyyy", with one y fewer.
    SpinAttack = Resources::LoadAudioClip("3601");
    PlayerGut = Resources::LoadAudioClip("PlayerGut");
    Playerheyyy = Resources::LoadAudioClip("Playerheyyyy");
    BlockSound = Resources::LoadAudioClip("BlockSound");
    AudioSound = GetComponent<AudioSource>();
}

void PlayerSoundScript::PlaySound(const std::string& key) {
    // The clips outlive a scene load but the source does not: with the hero gone, nothing plays.
    AudioSource* source = AudioSound.get();
    if (!source) return;
    if (key == "SEmptyHit") source->PlayOneShot(SEmptyHit);
    else if (key == "triggersword") source->PlayOneShot(SHit);
    else if (key == "360sword") source->PlayOneShot(SpinAttack);
    else if (key == "PlayerGut") source->PlayOneShot(PlayerGut);
    else if (key == "Playerheyyy") source->PlayOneShot(Playerheyyy);
    else if (key == "BlockSound") source->PlayOneShot(BlockSound);
    else if (key == "stop") source->Stop();
}
