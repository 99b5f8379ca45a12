/*
 * Drives an enemy from chase to removal. PlayerAlert calls move while the enemy is inside the
 * hero's alert volume, and each call either steps towards the hero or picks a strike. EnemyDead
 * runs once and starts SlowMotion, which ends by starting EnemyDestroy. Deaths share the global
 * time scale, guarded by the hero's MultiSlowValue: 1 means that a new death may slow time.
 */
#include "enemies/Enemy.hpp"

#include <array>
#include <string_view>

#include "input_camera/Toucham.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Resources.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "player/Hero.hpp"

namespace {
struct Cries {
    std::string_view tag, dead, gut, alert;
};
// The cries of each kind: death, sword wound, first sight of the hero.
constexpr std::array<Cries, 4> kCries = {{
    {"EnemyBrute", "ZbruteDead", "bruteGut", "bruteAlert"},
    {"EnemyZombieeMale", "ZmaleDead", "ZmaleGut", "ZmaleAlert"},
    {"EnemyZombieePolice", "ZpoliceDead", "ZpoliceGut", "ZPoliceAlert"},
    {"EnemyZombieeGirl", "ZgirlDead", "ZgirlGut", "ZGirlAlert"},
}};
// PlayCry compares these by name, so their order need not follow the fields of Cries.
enum Column { kDeadCry, kGutCry, kAlertCry };

Hero* FindHero() {
    GameObject* player = GameObject::FindWithTag("Player");
    return player ? player->GetComponent<Hero>() : nullptr;
}

Toucham* FindCamera() {
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    return camera ? camera->GetComponent<Toucham>() : nullptr;
}

// Normal speed again, with the guard free.
void RestoreTime(Hero* hero) {
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(Enemy::kFixedStepFactor);
    if (hero) hero->MultiSlowValue = 1.0f;
}

// Children still there once this frame's removals take effect.
int RemainingChildren(const Transform& t) {
    int n = 0;
    for (const Transform* child : t.children())
        if (!child->gameObject().isDestroyed()) ++n;
    return n;
}
}  // namespace

void Enemy::Start() {
    SlowTime = false;
    if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
    anim = GetComponent<Animator>();
}

// Reads target and anim unchecked, so Start must have found the hero first.
void Enemy::move() {
    const Vector3 here = transform().position();
    const Vector3 hero = target->position();
    if (Distance(here, hero) > kAttackRange) {
        // An enemy in a damaging area still closes in, but without its run.
        if (RArea) anim->ResetTrigger(run_);
        else anim->SetTrigger(run_);
        // Aiming at the enemy's own height keeps it upright, while the step below heads for the
        // hero's real position, height included.
        transform().LookAt(Vector3{hero.x, here.y, hero.z});
        transform().SetPosition(MoveTowards(here, hero, speed * Time::deltaTime()));
    } else {
        anim->ResetTrigger(run_);
        if (RArea) return;
        const int pick = Random::Range(1, 4);
        // Clearing the other two leaves one attack pending: a pick of 2 sets attack2 and resets
        // attack1 and attack3.
        for (int i = 0; i < 3; ++i) {
            if (i + 1 == pick) anim->SetTrigger(attacks_[static_cast<size_t>(i)]);
            else anim->ResetTrigger(attacks_[static_cast<size_t>(i)]);
        }
    }
    if (!RArea) anim->SetBool(gut_, Gut);
}

void Enemy::PlayerExit() {
    anim->ResetTrigger("Run");
    anim->SetTrigger("idle");
}

void Enemy::EnemyDead() {
    if (Dead) return;
    // Set before anything else, so a second call returns at once and the push, cry and sequence
    // happen once.
    Dead = true;
    anim->Play("dead");
    Rigidbody* body = GetComponent<Rigidbody>();
    moveDirectionPush = (body ? body->position() : transform().position()) - target->position();
    if (!RArea && body) body->AddForce(Normalized(moveDirectionPush) * kDeathPush, ForceMode::Force);
    PlayCry(kDeadCry);
    if (Hero* hero = FindHero()) hero->ExitAlert();
    StartSequence(SlowMotion());
}

void Enemy::GutAudio() { PlayCry(kGutCry); }

void Enemy::EnemyBlood() {
    if (ParticleSystem* blood = GetComponentInChildren<ParticleSystem>()) blood->Play();
}

void Enemy::PlayerAlertAudio() {
    if (Dead) return;
    PlayCry(kAlertCry);
}

void Enemy::EnemyRArea() { RArea = true; }

void Enemy::EnemyGut() { Gut = true; }

void Enemy::JumpingEnemy() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(Vec3::up * kJumpImpulse, ForceMode::Impulse);
}

void Enemy::PlayCry(int column) {
    for (const Cries& c : kCries) {
        if (gameObject().tag != c.tag) continue;
        // Any column other than the death or wound one falls through to the alert cry; a tag
        // missing from the table plays nothing.
        const std::string_view name = column == kDeadCry ? c.dead : column == kGutCry ? c.gut : c.alert;
        EnemyClipSound = Resources::LoadAudioClip(std::string(name));
        if (AudioSource* source = GetComponentInChildren<AudioSource>()) source->PlayOneShot(EnemyClipSound);
        return;
    }
}

Sequence Enemy::SlowMotion() {
    const int draw = Random::Range(1, 3);
    Ref<Hero> hero = FindHero();
    if (hero && hero->MultiSlowValue == 1.0f) {
        if (draw == 2) {
            SlowTime = true;
            Time::SetTimeScale(kSlowTimeScale);
            // The fixed step shrinks with the time scale, 0.2 x 0.02 = 0.004, so physics keeps its
            // usual number of steps per real second.
            Time::SetFixedDeltaTime(Time::timeScale() * kFixedStepFactor);
            // Any value but 1 makes other deaths skip this block while time is slowed.
            hero->MultiSlowValue = 20.0f;
            if (Toucham* camera = FindCamera()) camera->SlowMotion = true;
        }
        // Counted in game seconds: at scale 0.2 the 0.6 lasts about 3 real seconds.
        co_await Wait(kSlowHold);
        if (Toucham* camera = FindCamera()) camera->SlowMotion = false;
        RestoreTime(hero.get());
    }
    co_await Wait(kSettleWait);
    if (SlowTime) RestoreTime(hero.get());
    StartSequence(EnemyDestroy());
}

// With the full slow-motion block before it, the body goes 0.6 + 2.5 + 2 = 5.1 game seconds after
// death.
Sequence Enemy::EnemyDestroy() {
    co_await Wait(kRemovalDelay);
    Transform* group = transform().parent();
    Destroy(gameObject());
    // The body just destroyed is no longer counted, so the last enemy of a group finds 0 here and
    // takes the group with it; the root is then checked the same way.
    if (!group || RemainingChildren(*group) != 0) co_return;
    Destroy(group->gameObject());
    if (!EnemyTransform || RemainingChildren(*EnemyTransform) != 0) co_return;
    AlertImage->SetEnabled(true);
    AlertText->SetEnabled(true);
    AlertText->text = kLoverMessage;
}
