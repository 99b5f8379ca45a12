#pragma once
// The sword's trigger volume: every enemy collider it meets is hit for 25 or 35 by the enemy's
// kind, pushed away from the hero and bloodied; the gate takes 35 a blow.
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

class PlayerAttack : public Behaviour {
public:
    Vector3 moveDirectionPush{0, 0, 0};  // level direction from the hero to the enemy hit last
    Ref<Rigidbody> PlayerRigidbody;      // the hero's physics body
    Ref<AudioSource> WeponAudio;         // plays the blood sound
    std::shared_ptr<AudioClip> BloodAudio;  // "BloodSfx", loaded when first enabled

    // Loads the blood sound.
    void Start() override;
    // A collider entering the blade: the hit rule by its tag.
    void OnTriggerEnter(Collider& other) override;

    QM_COMPONENT(PlayerAttack, fields(PlayerRigidbody, WeponAudio))

private:
    void HitEnemy(GameObject& enemy, float damage);
    void HitGate(GameObject& gate);
};
