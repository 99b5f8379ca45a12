/*
 * Loads the wake clip into a static shared between instances and plays it as a one-shot, staying
 * silent when the Enemy on the same object is dead.
 */
#include "enemies/EnemySoundScript.hpp"

#include "enemies/Enemy.hpp"
#include "platform/audio/Resources.hpp"

void EnemySoundScript::Start() {
    EnemyAwake = Resources::LoadAudioClip("EnemyAwake");
    AudioSound = GetComponentInChildren<AudioSource>();
    if (AudioSound) AudioSound->volume = kVolume;
}

void EnemySoundScript::PlaySound(std::string Clip) {
    if (Clip != "EnemyAwake") return;
    Enemy* enemy = GetComponent<Enemy>();
    if (enemy && enemy->Dead) return;
    if (AudioSound) AudioSound->PlayOneShot(EnemyAwake);
}
