#pragma once
// An enemy's wake sound, played by its animation when it rises.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"

class EnemySoundScript : public Behaviour {
public:
    static inline std::shared_ptr<AudioClip> EnemyAwake;  // "EnemyAwake", shared by every enemy
    static constexpr float kVolume = 0.15f;               // the wake sound is quiet

    Ref<AudioSource> AudioSound;  // the first audio source on the enemy or below it

    // Loads the wake sound and quietens the enemy's audio source.
    void Start() override;
    // Animation event: plays the wake sound for "EnemyAwake" while the enemy lives; any other
    // text does nothing.
    void PlaySound(std::string Clip);

    QM_COMPONENT(EnemySoundScript, ops(PlaySound))
};
