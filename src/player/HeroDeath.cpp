// The hero's death, his revives (by a saved life, a video, or after the time ran out) and the
// alert stance while an enemy is close.
#include <exception>

#include "platform/core/Log.hpp"
#include "player/HealthBar.hpp"
#include "player/Hero.hpp"
#include "save/SaveConnection.hpp"

namespace {
constexpr float kReviveHealth = 100.0f;
constexpr float kLoseHealth = 20.0f;
constexpr Vector3 kAlertSwordScale{1.55f, 1.55f, 1.55f};
constexpr Vector3 kCalmSwordScale{1.5f, 1.0f, 1.5f};
}  // namespace

void Hero::PlayerDead() {
    // Later reports of the same death change nothing.
    if (Dead) return;
    Dead = true;
    JoystickPanel->GameLose();
}

void Hero::UseLife() {
    Text* notice = JoystickPanel ? JoystickPanel->GameLoseNotice.get() : nullptr;
    if (notice) notice->text.clear();
    bool spending = false;
    try {
        SaveConnection save;
        // The read and the spend in one transaction: two games spending at once spend two lives.
        save.Exclusive([&] {
            const int lives = save.Get<Lifes>(1).LifecountValue();
            if (lives < 1) return;
            spending = true;
            save.SetLifecount(lives - 1);
        });
    } catch (const std::exception& e) {
        Log::Write(e.what());
        // The death panel, still open, says why the press did nothing.
        if (spending && notice) notice->text = fmt::format("The life could not be spent ({})", e.what());
        return;
    }
    if (!spending) return;
    // The life is spent before the revive, so a failure in it leaves the life spent.
    try {
        ResetDead();
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}

void Hero::ResetDead() {
    // Only a death in a damaging area sends him back to the last checkpoint.
    if (HealthBar::RestrictedArea) {
        transform().SetPosition(mydeadpostion);
        HealthBar::RestrictedArea = false;
    }
    anim->SetBool("death", false);
    GetComponent<HealthBar>()->AddHealth(kReviveHealth);
    JoystickPanel->Resume();
    anim->SetTrigger("Revert");
}

void Hero::ResetLose() {
    anim->SetBool("death", false);
    GetComponent<HealthBar>()->AddHealth(kLoseHealth);
    timescript->ReChance();
    JoystickPanel->Resume();
    anim->SetTrigger("Revert");
}

void Hero::TriggerAlert(Transform& EnemyObjecttransform) {
    Alert = true;
    anim->SetBool("alert", true);
    Sword->SetLocalScale(kAlertSwordScale);
    // A hero being steered keeps his heading; an idle one faces the enemy, level.
    if (input.x == 0 && input.y == 0) {
        const Vector3 enemy = EnemyObjecttransform.position();
        transform().LookAt(Vector3(enemy.x, transform().position().y, enemy.z));
    }
}

void Hero::ExitAlert() {
    Alert = false;
    anim->SetBool("alert", false);
    Sword->SetLocalScale(kCalmSwordScale);
}
