#pragma once
// A spare advert component a scene may carry: nothing in the game calls it. Its reward does
// what the level panels do after a finished video.
#include "level/PanelScript.hpp"
#include "platform/core/Behaviour.hpp"

class Adscript : public Behaviour {
public:
    static inline Ref<Adscript> AdInstance;  // the newest one
    Ref<PanelScript> panelscript;            // the level's panels

    // Only the newest stays: an older one still alive loses this component.
    void Awake() override;
    // Takes the shared place again.
    void Start() override;
    // Neither shows anything.
    void ShowVideo() {}
    void ShowRewardAd() {}
    // The panels' reward: a revive after death, or a fresh minute after time-up.
    void Rewarded();

    QM_COMPONENT(Adscript, fields(panelscript), ops(ShowVideo, ShowRewardAd, Rewarded))
};
