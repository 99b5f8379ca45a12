#pragma once
// The captive girl: sets up the level's cameras, performs the win (cameras, clock, music, the
// next level unlocked in the save) and afterwards faces the hero and greets him.
#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "save/LevelUnlock.hpp"

class GirlScript : public Behaviour {
public:
    // At or within this she plays "Kiss": the hero's own stopping distance, so both agree.
    static constexpr float kGreetDistance = 1.2f;

    Ref<Image> AlertImage;               // the alert banner's background, hidden at the win
    Ref<Text> AlertText;                 // the alert banner's text, hidden at the win
    Ref<GameObject> Player;              // the hero
    Ref<Animator> GirlAnim;              // the girl's controller: bools "idle" and "Kiss"
    Ref<Camera> Maincamera;              // the play camera
    Ref<Camera> Girlcamera;              // the camera of the lose cut-scene
    Ref<Camera> RoundCamera;             // the camera of the win
    Ref<Text> SaveNotice;                // on the win panel: says when the next level could not be saved
    int ReachLevel = 0;                  // highest unlocked level, then the newly unlocked one
    bool WinningTrigger = false;         // the level is won

    // Sets up the cameras when first enabled.
    void Start() override;
    // After the win: faces the hero and greets him once he is close.
    void Update() override;
    // Main camera on, girl and win cameras off.
    void gamestart();
    // The win: win camera, clock stopped, winning music, the next level unlocked.
    void Winning();

    QM_COMPONENT(GirlScript,
                 fields(AlertImage, AlertText, Player, GirlAnim, Maincamera, Girlcamera, RoundCamera,
                        SaveNotice, ReachLevel, WinningTrigger),
                 ops(gamestart, Winning))

private:
    void UnlockNextLevel();
};
