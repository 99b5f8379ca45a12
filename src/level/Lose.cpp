#include "level/Lose.hpp"

#include "platform/physics/Collider.hpp"

void Lose::Start() { GirlAnim = GetComponent<Animator>(); }

void Lose::GameLose() {
    LoseBrute->SetActive(true);
    MainCamera->SetEnabled(false);
    GirlCamera->SetEnabled(true);
}

void Lose::RevertLose() {
    LoseBrute->SetActive(false);
    MainCamera->SetEnabled(true);
    GirlCamera->SetEnabled(false);
    GirlAnim->SetBool("Lose", false);
}

// Only the brute's collider counts, recognised by its object's name whatever its tag.
void Lose::OnTriggerEnter(Collider& other) {
    if (other.name() == kBruteName) SetLose(true);
}

void Lose::OnTriggerStay(Collider& other) {
    if (other.name() != kBruteName) return;
    SetLose(true);
    StartSequence(BloodSpurt());
}

// A brute switched off with the cut-scene has not walked away: only a real leave clears "Lose".
void Lose::OnTriggerExit(Collider& other) {
    if (other.name() == kBruteName && other.isActiveAndEnabled()) SetLose(false);
}

Sequence Lose::BloodSpurt() {
    co_await Wait(kBloodDelay);
    GirlBlood->Play();
    co_await Wait(kBloodLength);
    GirlBlood->Stop();
}

void Lose::SetLose(bool on) {
    GirlAnim->SetBool("Lose", on);
    LoseBruteAnim->SetBool("Lose", on);
}
