#pragma once
// The lose cut-scene on the girl: the brute is let in, the view switches to the girl's camera,
// both play "Lose" while the brute is at her and her blood spurts; reverted on another chance.
#include "platform/animation/Animator.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"

class Lose : public Behaviour {
public:
    static constexpr float kBloodDelay = 0.2f;   // scaled seconds from a contact to the spurt
    static constexpr float kBloodLength = 0.1f;  // scaled seconds one spurt plays
    static constexpr const char* kBruteName = "Losebrute";

    Animator* GirlAnim = nullptr;        // the girl's own controller: bool "Lose"
    Ref<ParticleSystem> GirlBlood;       // the girl's blood spurt
    Ref<Animator> LoseBruteAnim;         // the brute's controller: bool "Lose"
    Ref<GameObject> LoseBrute;           // the brute, inactive until time-up
    Ref<Camera> MainCamera;              // the play camera
    Ref<Camera> GirlCamera;              // the camera of the cut-scene

    // Finds the girl's own controller when first enabled.
    void Start() override;
    // Lets the brute in and switches to the girl's camera.
    void GameLose();
    // Sends the brute away, brings the play camera back and clears the girl's "Lose".
    void RevertLose();
    // The brute reaching, staying at and leaving the girl's trigger volume.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    QM_COMPONENT(Lose, fields(GirlBlood, LoseBruteAnim, LoseBrute, MainCamera, GirlCamera),
                 ops(GameLose, RevertLose))

private:
    Sequence BloodSpurt();
    void SetLose(bool on);
};
