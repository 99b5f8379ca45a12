#pragma once
// A zombie: chases the hero and strikes while it is inside the hero's alert volume, dies once its
// hit points are gone, may slow the game for the kill, and is removed a few seconds later.
#include <array>
#include <memory>

#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class AudioClip;

class Enemy : public Behaviour {
public:
    static constexpr float kAttackRange = 2.6f;      // at or within this distance it attacks
    static constexpr float kDeathPush = 800.0f;      // force of the push away from the hero
    static constexpr float kJumpImpulse = 48.0f;     // upward impulse of a jumping animation
    static constexpr float kSlowTimeScale = 0.2f;    // time scale while a kill is slowed
    static constexpr float kFixedStepFactor = 0.02f; // fixed step = time scale x this
    static constexpr float kSlowHold = 0.6f;         // game seconds of slowed time
    static constexpr float kSettleWait = 2.5f;       // game seconds before the removal starts
    static constexpr float kRemovalDelay = 2.0f;     // game seconds inside the removal
    static constexpr const char* kLoverMessage = "Find the Your Lover Place to release her...";

    float speed = 3.0f;                  // chase speed, units per game second
    Ref<Transform> target;               // the hero
    Animator* anim = nullptr;            // the enemy's own animation controller
    bool RArea = false;                  // standing in a damaging area
    bool Gut = false;                    // wounded by the hero; never cleared
    bool Dead = false;                   // dead for good
    Vector3 moveDirectionPush{0, 0, 0};  // direction of the death push
    Ref<Transform> EnemyTransform;       // the enemy root above every group
    Ref<Text> AlertText;                 // the level's alert message label
    Ref<Image> AlertImage;               // the backing image of the alert message
    bool SlowTime = false;               // this enemy's death started the slowed time
    std::shared_ptr<AudioClip> EnemyClipSound;  // the clip last loaded for a one-shot cry

    // Finds the hero and its own animation controller.
    void Start() override;
    // One chase or attack decision, driven by the hero's alert volume.
    void move();
    // The enemy left the alert volume: back to idle.
    void PlayerExit();
    // Death, once: the fall, the push, the cry and the slow-motion sequence.
    void EnemyDead();
    // The cry of a sword wound.
    void GutAudio();
    // Plays the blood effect of the enemy.
    void EnemyBlood();
    // The cry when it first comes into the hero's alert volume; silent once dead.
    void PlayerAlertAudio();
    // Animation event: the enemy stands in a damaging area.
    void EnemyRArea();
    // Animation event: the enemy counts as wounded.
    void EnemyGut();
    // Animation event: an upward leap.
    void JumpingEnemy();

    QM_COMPONENT(Enemy,
                 fields(speed, EnemyTransform, AlertText, AlertImage, RArea, Gut, Dead, SlowTime),
                 ops(move, PlayerExit, EnemyDead, GutAudio, EnemyBlood, PlayerAlertAudio, EnemyRArea,
                     EnemyGut, JumpingEnemy))

private:
    // The kill's slowed time, then the hand-over to the removal.
    Sequence SlowMotion();
    // Removes the body, then its group when it was the last, then tells of the girl.
    Sequence EnemyDestroy();
    // Plays the clip of this enemy's tag from one column of the cry table.
    void PlayCry(int column);

    // The animation parameters `move` sets on every step, found by name once.
    AnimatorParameterName run_{"Run"}, gut_{"Gut"};
    std::array<AnimatorParameterName, 3> attacks_{AnimatorParameterName("attack1"), AnimatorParameterName("attack2"),
                                                  AnimatorParameterName("attack3")};
};
