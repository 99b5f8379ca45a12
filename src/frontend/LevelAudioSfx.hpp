#pragma once
// The level-selection clicks: the arrows' "ClickSoundLeftRight" and the level buttons'
// "ClickSoundLevelBtn", played as overlapping one-shots.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"

class LevelAudioSfx : public Behaviour {
public:
    static inline std::shared_ptr<AudioClip> ClickSoundLeftRight;  // loaded when first enabled
    static inline std::shared_ptr<AudioClip> ClickSoundLevelBtn;   // loaded when first enabled

    Ref<AudioSource> AudioSound;  // the source that plays the clicks

    // Loads the clips when first enabled.
    void Start() override;
    // Plays the clip named exactly `Clip`, if it is one of the two; any other text plays nothing.
    void PlaySound(const std::string& Clip);

    QM_COMPONENT(LevelAudioSfx, fields(AudioSound), ops(PlaySound))
};
