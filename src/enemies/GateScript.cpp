/*
 * Keeps the gate shut until the enemy root has no children, then lets blows wear its hit points
 * down to the break. A refused blow returns before any damage and shows a message that a timed
 * sequence hides again. The breaking blow frees the body, reports the win to the girl and the
 * hero, and switches off the box colliders of objects tagged Gate.
 */
#include "enemies/GateScript.hpp"

#include "level/GirlScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Resources.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "player/Hero.hpp"

void GateScript::Start() { AudioClip = Resources::LoadAudioClip("GateBlood"); }

void GateScript::GutAudio() {
    if (AudioSource* source = GetComponentInChildren<AudioSource>()) source->PlayOneShot(AudioClip);
}

void GateScript::TakeDamagebyPlayer(float Damage) {
    // Any group left under the enemy root, woken or not, keeps the gate shut.
    if (EnemyTransform->childCount() > 0) {
        AlertImage->SetEnabled(true);
        AlertText->SetEnabled(true);
        AlertText->text = kRefusal;
        StartSequence(AlertFalse());
        return;
    }
    // With 100 hit points and blows of 35 the gate goes to 65, 30 and then -5, so the third blow
    // reaches Break.
    Hitpoint -= Damage;
    if (Hitpoint > 0) return;
    Break();
}

void GateScript::GateBlood() {
    if (ParticleSystem* effect = GetComponentInChildren<ParticleSystem>()) effect->Play();
}

Sequence GateScript::AlertFalse() {
    co_await Wait(kMessageTime);
    AlertImage->SetEnabled(false);
    AlertText->SetEnabled(false);
}

void GateScript::Break() {
    Hitpoint = 0;
    Rigidbody* body = GetComponent<Rigidbody>();
    body->AddForce(transform().up() * kBreakForce, ForceMode::Force);
    // Free and weightless, the gate flies up and away.
    body->constraints = RigidbodyConstraints::None;
    body->useGravity = false;
    Girl->GetComponent<GirlScript>()->Winning();
    Hero::winning = true;
    // The broken gate takes no further sword contacts.
    for (GameObject* gate : GameObject::FindGameObjectsWithTag("Gate"))
        if (BoxCollider* box = gate->GetComponent<BoxCollider>()) box->SetEnabled(false);
}
