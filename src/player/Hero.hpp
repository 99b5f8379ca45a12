#pragma once
// The hero: camera-relative running from the joystick, turning toward the run, the ground and
// block tests, the jump, and, once the level is won, the walk to the girl. Its physics step is
// the game's central tick; the sword, death and alert code read and change its state.
#include "input_camera/Joystick.hpp"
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
    Ref<GameObject> target;              // switched on at start-up
    Ref<GameObject> FPSBlood;            // the blood overlay, switched off at start-up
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

    void Start() override;
    void FixedUpdate() override;
    // The jump button: refused while dead, won, off the ground or with an enemy close.
    void Jump();
    // Zeroes the input and the animator's input floats.
    void StopInput();

    QM_COMPONENT(Hero,
                 fields(turnspeed, HandWepones, joystick, target, FPSBlood, GroundLayer, BlockLayer,
                        AlertText, AlertImage, Girl, Sword),
                 ops(Jump, StopInput), statics(Dead, winning, mydeadpostion))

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
    bool InStandingState() const;
};
