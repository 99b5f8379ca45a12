#include "player/HealthBar.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "enemies/EnemyAttack.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/Hero.hpp"
#include "player/PlayerSoundScript.hpp"

namespace {
// States in which a blow queues no hit reaction: the attacks, the block and the reaction itself.
constexpr std::array<std::string_view, 9> kNoReactionStates = {
    "attack1", "attack1Combo", "attack2", "attack2center", "attack2Combo",
    "360low",  "360high",      "Block",   "Gut"};
}  // namespace

void HealthBar::Start() {
    anim = GetComponent<Animator>();
    UpdateHelthBar();
}

void HealthBar::TakeDamageByEnemy(float Damage) {
    // A stored block swallows the whole blow and is spent by it.
    if (EnemyAttack::PlayerBlock) {
        PlayerSoundScript::PlaySound("BlockSound");
        // The sword's sparks show the blow was stopped.
        if (Hero* hero = GetComponent<Hero>(); hero && hero->SwordVFX) hero->SwordVFX->Play();
        EnemyAttack::PlayerBlock = false;
        return;
    }
    Hitpoint -= Damage;
    HitReaction();
    if (Hitpoint > 0) StartSequence(BloodFlash());
    if (Hitpoint <= 0) {
        Hitpoint = 0;
        FPSBlood->SetActive(false);
        // A zero direction normalises to zero: no push.
        GetComponent<Rigidbody>()->AddForce(Normalized(moveDirectionPush) * kDeathPush, ForceMode::Force);
        anim->ResetTrigger("Gut");
        anim->SetBool("death", true);
        GetComponent<Hero>()->PlayerDead();
    }
    UpdateHelthBar();
}

Sequence HealthBar::BloodFlash() {
    FPSBlood->SetActive(true);
    co_await Wait(kBloodFlash);
    FPSBlood->SetActive(false);
}

void HealthBar::HitReaction() {
    const std::string& state = anim->currentStateName();
    for (std::string_view s : kNoReactionStates) {
        if (state == s) {
            anim->ResetTrigger("Gut");
            return;
        }
    }
    anim->SetTrigger("Gut");
}

void HealthBar::TakeDamageRA(float Damage) {
    // No block, no hit reaction and no push for a damaging area.
    Hitpoint -= Damage;
    anim->SetBool("StartRADeath", true);
    if (Hitpoint <= 0) {
        Hitpoint = 0;
        FPSBlood->SetActive(false);
        anim->SetBool("StartRADeath", false);
        anim->SetBool("death", true);
        RestrictedArea = true;
        GetComponent<Hero>()->PlayerDead();
    }
    UpdateHelthBar();
}

void HealthBar::AddHealth(float Health) {
    // The cap is the full 100, whatever the bar's maximum says.
    Hitpoint = std::min(Hitpoint + Health, kFullHealth);
    UpdateHelthBar();
}

void HealthBar::UpdateHelthBar() {
    CurrentHealthBar->GetComponent<RectTransform>()->SetLocalScale(Vector3(Hitpoint / maxHitpoint, 1, 1));
}
