#pragma once
// The level music; swapped for the winning tune once the level is won.
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"

class BackgroundSounds : public Behaviour {
public:
    static inline Ref<AudioSource> AudioSound;              // the music player of the level
    static inline std::shared_ptr<AudioClip> WinningMusic;  // the clip "WinningMusic"

    // Takes the source on its own object and loads the winning tune when first enabled.
    void Start() override;
    // Stops the level music and plays the winning tune once.
    static void WinningAudio();

    QM_COMPONENT(BackgroundSounds)
};
