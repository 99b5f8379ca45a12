#pragma once
// The hero's hit points and the on-screen health bar: blows from enemy weapons, the drain of
// damaging areas, the hit reaction, a lethal blow turned into the hero's death, and healing.
#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"

class HealthBar : public Behaviour {
public:
    static inline bool RestrictedArea = false;  // the hero's last death happened in a damaging area

    static constexpr float kFullHealth = 100.0f;  // starting hit points and the cap of every heal
    static constexpr float kDeathPush = 800.0f;   // force of the push at a lethal enemy blow
    static constexpr float kBloodFlash = 0.3f;    // game seconds the blood overlay shows after a blow

    Ref<Image> CurrentHealthBar;          // the bar's fill; its horizontal scale shows the hit points
    float Hitpoint = kFullHealth;         // the hero's hit points, 0..100
    float maxHitpoint = kFullHealth;      // the hit points of a full bar
    Animator* anim = nullptr;             // the hero's animation controller
    Vector3 moveDirectionPush{0, 0, 0};   // direction of the push at a lethal enemy blow
    Ref<GameObject> FPSBlood;             // the blood overlay: flashes at each blow, hidden at death

    void Start() override;
    // A blow from an enemy's weapon: spent on a stored block, else it hurts and may kill.
    void TakeDamageByEnemy(float Damage);
    // One physics step of a damaging area's drain.
    void TakeDamageRA(float Damage);
    // Heals, never above 100, and redraws the bar.
    void AddHealth(float Health);
    // Scales the bar's fill to the share of hit points left.
    void UpdateHelthBar();

    QM_COMPONENT(HealthBar, fields(CurrentHealthBar, Hitpoint, maxHitpoint, moveDirectionPush, FPSBlood),
                 ops(TakeDamageByEnemy, TakeDamageRA, AddHealth, UpdateHelthBar), statics(RestrictedArea))

private:
    // Sets or clears the hit reaction by the state the blow lands in.
    void HitReaction();
    // Shows the blood overlay for a moment, so a blow reads on a small screen.
    Sequence BloodFlash();
};
