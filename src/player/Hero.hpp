#pragma once
// The hero: camera-relative running from the joystick, turning toward the run, the ground and
// block tests, the jump, and, once the level is won, the walk to the girl. Its physics step is
// the game's central tick; the sword, death and alert code read and change its state.
#include <span>
#include <string_view>

#include "input_camera/Joystick.hpp"
#include "level/PanelScript.hpp"
#include "level/TimeScript.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class Hero : public Behaviour {
public:
    // Shared with the rest of the level; the hero's first enabling clears the first two.
    static inline bool Dead = false;           // set only by the hero's death
    static inline bool winning = false;        // set when the gate falls
    static inline Vector3 mydeadpostion{0, 0, 0};  // where a death in a damaging area revives him

    Animator* anim = nullptr;            // the hero's own animation controller
    Rigidbody* Rbody = nullptr;          // the hero's own physics body
    Vector2 input{0, 0};                 // joystick axes, each -1..1
    Quaternion targetrotation = QuatIdentity;  // the facing he turns toward
    float turnspeed = 10.0f;             // turn fraction per step = turnspeed x step time
    float angle = 0;                     // world yaw he should face, degrees
    Ref<Transform> cam;                  // the main camera: the frame of the steering
    Ref<ParticleSystem> SwordVFX;        // the sword's effect, played by the attacks
    bool Alert = false;                  // an enemy is in the alert volume: no jumping
    Ref<GameObject> HandWepones;         // the hand weapon, hidden once the level is won
    Ref<Joystick> joystick;              // the on-screen joystick
    Ref<PanelScript> JoystickPanel;      // the in-level panel controller
    Ref<GameObject> target;              // switched on at start-up
    Ref<GameObject> FPSBlood;            // the blood overlay, switched off at start-up
    Ref<TimeScript> timescript;          // the level countdown
    bool Jumpstatus = false;             // a jump is under way
    LayerMask GroundLayer;               // layers that count as ground
    LayerMask BlockLayer;                // layers that count as blocks
    CapsuleCollider* CapsuleCol = nullptr;  // the hero's own capsule; its bounds drive the ground tests
    Vector3 MoveVector{0, 0, 0};         // the camera-relative move of the last moving step
    Ref<Text> AlertText;                 // the alert message
    Ref<Image> AlertImage;               // shown with the alert message
    bool SwordAttack = false;            // a combo or spin is under way
    Ref<GameObject> Girl;                // the girl to rescue
    bool Wepon = true;                   // the hand weapon is still shown
    Ref<Transform> Sword;                // the sword, whose scale the death code changes
    float MultiSlowValue = 1.0f;         // slow-motion guard of the enemies: 1 free, 20 taken
    float AttackOneTime = 0;             // seconds since the last single first attack
    float AttackTwoTime = 0;             // seconds since the last single second attack
    float JumpTime = 0;                  // seconds since the current jump began

    static constexpr const char* kJumpRefusal = "you can't jump now ,Kill your Enemy...!!!";
    // One beat of a sword sequence: after `wait` seconds, if alive and in `state`, play `sound`
    // (or the sword's sparks).
    struct SwordBeat {
        float wait;
        const char* state;
        const char* sound;
    };

    void Start() override;
    void FixedUpdate() override;
    // The jump button: refused while dead, won, off the ground or with an enemy close.
    void Jump();
    // Zeroes the input and the animator's input floats.
    void StopInput();
    // The first attack button: a slash, or a combo when pressed again within 0.4 s of one.
    void Attack1_Click();
    // The second attack button: the same with its own slash and combo.
    void Attack2_Click();
    // The spin button: a low and a high whirl, locking out attacks for 1.1 s.
    void SpinAttack_Click();
    // The jump attack, with no test of any kind.
    void JumpAttack();
    // Health is gone: marks the hero dead, once, and opens the death panel.
    void PlayerDead();
    // The death panel's life button: spends one saved life, if any, and revives.
    void UseLife();
    // Stands the hero up with full health, at the last checkpoint after a death in a damaging area.
    void ResetDead();
    // After the time ran out: 20 hit points and a fresh minute on the clock.
    void ResetLose();
    // An enemy is close: the guarded stance, a bigger sword, and an idle hero faces the enemy.
    void TriggerAlert(Transform& EnemyObjecttransform);
    // An enemy left or died: the stance ends until the next near enemy restores it.
    void ExitAlert();

    QM_COMPONENT(Hero,
                 fields(turnspeed, HandWepones, joystick, JoystickPanel, target, FPSBlood, timescript,
                        GroundLayer, BlockLayer, AlertText, AlertImage, Girl, Sword),
                 ops(Jump, StopInput, Attack1_Click, Attack2_Click, SpinAttack_Click, JumpAttack,
                     PlayerDead, UseLife, ResetDead, ResetLose, ExitAlert),
                 statics(Dead, winning, mydeadpostion))

private:
    void WalkToGirl();
    void GetInput();
    void calculateDirection();
    void Rotate();
    void move();
    Vector3 RotatewithView();
    bool IsGrounded();
    bool ISBlock();
    bool Touches(LayerMask layers) const;
    void StartJump();
    void StopJump();
    Sequence AlertEnabled();
    // The sword's sounds and sparks, each only while the attack is still playing.
    Sequence Attack1SwordSfx();
    Sequence Attack2SwordSfx();
    Sequence Attack1SwordComboSfx();
    Sequence Attack2SwordComboSfx();
    Sequence SpinSwordSfx();
    Sequence Attack1ComboSwordVfx();
    Sequence Attack2ComboSwordVfx();
    Sequence SpinSwordVfx();
    Sequence SingleSlashSfx(const char* state);
    Sequence SoundBeats(std::span<const SwordBeat> beats);
    Sequence SparkBeats(std::span<const SwordBeat> beats);
    // What one attack button sets and starts, for a single slash and for its combo.
    struct SlashMoves {
        const char* single;
        const char* combo;
        Sequence (Hero::*singleSfx)();
        Sequence (Hero::*comboVfx)();
        Sequence (Hero::*comboSfx)();
    };
    void SlashOrCombo(float& sinceLastSlash, const SlashMoves& moves);
    bool AttackAdmitted(std::span<const std::string_view> refusingStates) const;
    bool AliveIn(const char* state) const;
    bool InStandingState() const;
};
