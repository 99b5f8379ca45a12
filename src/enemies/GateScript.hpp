#pragma once
// The gate in front of the captive girl. It refuses sword blows while any enemy group is left,
// breaks on the blow that empties its hit points, flies up, and wins the level.
#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class AudioClip;

class GateScript : public Behaviour {
public:
    static constexpr float kStartHitpoint = 100.0f;  // three blows of 35 break the gate
    static constexpr float kBreakForce = 5000.0f;    // along the gate's up, acting for one step
    static constexpr float kMessageTime = 2.0f;      // game seconds the refusal stays up
    static constexpr const char* kRefusal = "First Kill All Enemies...!!!";

    float Hitpoint = kStartHitpoint;     // the gate's remaining hit points
    std::shared_ptr<::AudioClip> AudioClip;  // the impact sound "GateBlood"
    Ref<GameObject> Girl;                // the captive girl, carrying GirlScript
    Ref<Transform> EnemyTransform;       // the enemy root above every group
    Ref<Text> AlertText;                 // the level's alert message label
    Ref<Image> AlertImage;               // the backing image of the alert message

    // Loads the impact sound when first enabled.
    void Start() override;
    // Plays the impact sound once on the first audio source of the gate or below it.
    void GutAudio();
    // A sword blow: refused while enemies are left, otherwise takes damage and may break the gate.
    void TakeDamagebyPlayer(float Damage);
    // Plays the first particle effect of the gate or below it.
    void GateBlood();

    QM_COMPONENT(GateScript, fields(Girl, EnemyTransform, AlertText, AlertImage, Hitpoint),
                 ops(GutAudio, TakeDamagebyPlayer, GateBlood))

private:
    // Hides the refusal message after its time.
    Sequence AlertFalse();
    void Break();
};
