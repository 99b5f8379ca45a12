#pragma once
// The front end's button click: plays the "SSbtn" clip as an overlapping one-shot.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"

class SSSfx : public Behaviour {
public:
    static inline std::shared_ptr<AudioClip> SSBtn;  // loaded from resource "SSbtn" when first enabled

    Ref<AudioSource> AudioSound;  // the source that plays the click

    // Loads the clips when first enabled.
    void Start() override;
    // Plays the click when `Clip` is exactly "SSbtn"; any other text plays nothing.
    void PlaySound(const std::string& Clip);

    // The front end's navigation: the click on `sfx`, then `scene` 0.2 s later, so the click
    // is heard before the scene changes. Started by the screen's own behaviour.
    static Sequence ClickThenLoad(Ref<GameObject> sfx, std::string scene);

    QM_COMPONENT(SSSfx, fields(AudioSound), ops(PlaySound))
};
