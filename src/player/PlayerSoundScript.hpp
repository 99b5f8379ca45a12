#pragma once
// The hero's sounds: six clips loaded by name into class-wide fields, played as overlapping
// one-shots by key from anywhere in the level (the sword, the health bar, the enemies' weapons).
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"

class PlayerSoundScript : public Behaviour {
public:
    // Shared by the whole level; the last instance to be enabled fills them.
    static inline std::shared_ptr<AudioClip> SEmptyHit;    // "Emptysword": a swing through the air
    static inline std::shared_ptr<AudioClip> SHit;         // "triggersword": a swing that strikes
    static inline std::shared_ptr<AudioClip> SpinAttack;   // "3601": the whirl of a spin or combo
    static inline std::shared_ptr<AudioClip> PlayerGut;    // "PlayerGut": the hero is hit
    static inline std::shared_ptr<AudioClip> Playerheyyy;  // "Playerheyyyy": the hero's shout
    static inline std::shared_ptr<AudioClip> BlockSound;   // "BlockSound": a blow on the raised sword

    // Loads the six clips and takes this object's audio source.
    void Start() override;
    // Plays the clip of an exact, case-sensitive key as a one-shot ("stop" silences the source);
    // any other key plays nothing.
    static void PlaySound(const std::string& key);

    QM_COMPONENT(PlayerSoundScript)

private:
    static inline Ref<AudioSource> AudioSound;  // the audio source on the hero
};
