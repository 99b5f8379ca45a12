/*
 * Turns the state of the fight into marks kept in the shared FightMarks. Start clears them,
 * measures the scene's enemies and bogs once and notes the hero; LateUpdate then finds blows by
 * comparing hit points with the previous frame's, and refreshes wounds, sword trail and guard. The
 * same pass fades the poison edge and flags the ending once the last level is won. OnDisable
 * clears the shared marks again.
 */
#include "level/FightLook.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/EnemyHealth.hpp"
#include "frontend/EndingScreen.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/render/FightMarks.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "player/HealthBar.hpp"
#include "player/Hero.hpp"
#include "player/RestrictArea.hpp"

namespace {
constexpr float kKillShake = 0.7f, kBlowShake = 1.0f;
constexpr float kBladeFrom = 0.15f, kBladeTo = 1.19f;  // along the sword, from its guard to its tip
constexpr size_t kSwingSamples = 8;
// The hero's states in which the sword swings.
constexpr const char* kSwings[] = {"attack1", "attack1Combo", "attack2", "attack2center", "attack2Combo", "360low", "360high"};
}

void FightLook::Start() {
    FightMarks& marks = FightMarks::Current();
    marks = FightMarks{};
    for (GameObject* go : gameObject().scene().AllObjects()) {
        if (Enemy* enemy = go->GetComponent<Enemy>()) {
            Foe foe{enemy, go->GetComponent<EnemyHealth>()};
            if (auto* body = go->GetComponent<CapsuleCollider>()) {
                const Vector3 scale = go->transform().lossyScale();
                // The capsule's top above the object's origin, in world units: centre 1, height 2
                // and scale 1.5 give (1 + 1) * 1.5 = 3.
                foe.height = (body->center.y + body->height * 0.5f) * scale.y;
                foe.radius = body->radius * std::max(scale.x, scale.z);
            }
            if (foe.health) foes_.push_back(std::move(foe));
        }
        if (go->GetComponent<RestrictArea>()) {
            const auto* box = go->GetComponent<BoxCollider>();
            const Vector3 scale = go->transform().lossyScale();
            BogMark bog;
            bog.centre = go->transform().position() + Vector3(0, 0.03f, 0);
            // Half the box's width in world units: size 6 at scale 0.5 gives 1.5. Without a box
            // the bog counts as 2 by 2 before scaling.
            bog.halfX = (box ? box->size.x : 2) * 0.5f * scale.x;
            bog.halfZ = (box ? box->size.z : 2) * 0.5f * scale.z;
            // The bubbles lie in the layer its surface is drawn in.
            if (auto* surface = go->GetComponentInChildren<MeshRenderer>()) bog.layer = surface->gameObject().layer;
            marks.bogs.push_back(bog);
        }
    }
    if (GameObject* player = GameObject::FindWithTag("Player")) {
        heroHealth_ = player->GetComponent<HealthBar>();
        hero_ = player->GetComponent<Hero>();
        if (heroHealth_) heroLast_ = heroHealth_->Hitpoint;
    }
    // The alphas must be read before the first Poison call below, which overwrites them; they stay
    // the full-strength values for every later fade.
    if (PoisonEdge)
        for (Image* piece : PoisonEdge->GetComponentsInChildren<Image>(true)) edgePieces_.push_back({piece, piece->color.a, piece->shadowColor.a});
    Poison();
}

void FightLook::OnDisable() { FightMarks::Current() = FightMarks{}; }

void FightLook::LateUpdate() {
    FightMarks& marks = FightMarks::Current();
    marks.wounds.clear();
    const Vector3 heroAt = hero_ ? hero_->transform().position() : Vector3(0);
    for (Foe& foe : foes_) Follow(foe, heroAt);
    if (heroHealth_) {
        const float hp = heroHealth_->Hitpoint;
        // Only a loss this large within one frame counts as a blow. heroLast_ moves on every
        // frame, so small losses never add up to a shake.
        if (hp <= heroLast_ - kHeroBlowAtLeast) marks.Shake(Time::time(), kBlowShake);
        heroLast_ = hp;
    }
    Poison();
    Swing();
    // The last level won: its ending waits at the level selection.
    if (Hero::winning && !won_) {
        won_ = true;
        if (SceneManager::ActiveSceneName() == kLastLevel) EndingScreen::Due = true;
    }
}

void FightLook::Follow(Foe& foe, const Vector3& heroAt) {
    if (!foe.enemy || !foe.health || !foe.enemy->gameObject().activeInHierarchy()) return;
    FightMarks& marks = FightMarks::Current();
    const float hp = foe.health->Hitpoint;
    // Until the first sword blow its hit points are its full ones (they are set as it wakes); a bog
    // drains them, so one that woke in a bog keeps the first it showed.
    if (!foe.enemy->Gut && (!foe.enemy->RArea || foe.full == 0)) foe.full = hp;
    if (foe.enemy->Gut && hp <= foe.last - kBlowAtLeast) foe.struckAt = Time::time();
    foe.last = hp;
    // wasDead limits the shake to the frame in which the death is first seen.
    if (foe.enemy->Dead && !foe.wasDead) marks.Shake(Time::time(), kKillShake);
    foe.wasDead = foe.enemy->Dead;
    // Requiring full above 0 also protects the division for the bar below, where 60 of 100 gives
    // 0.6.
    const bool hurt = foe.full > 0 && hp < foe.full;
    // A corpse keeps the flash, recoil and sparks of its last blow but no bar.
    const bool striking = Time::time() - foe.struckAt < 0.5;
    if (!hurt || (foe.enemy->Dead && !striking)) return;
    WoundMark w;
    w.feet = foe.enemy->transform().position();
    w.height = foe.height;
    w.radius = foe.radius;
    w.health = hp / foe.full;
    w.bar = !foe.enemy->Dead;
    w.struckAt = foe.struckAt;
    w.from = heroAt;
    w.layer = foe.enemy->gameObject().layer;
    marks.wounds.push_back(w);
}

void FightLook::Swing() {
    FightMarks& marks = FightMarks::Current();
    const bool alive = hero_ && hero_->anim && !Hero::Dead;
    bool swinging = false;
    if (alive)
        for (const char* state : kSwings) swinging = swinging || hero_->anim->IsInState(state);
    // swinging can be true only when hero_ is set, so the Sword test never reads a null hero.
    // Clearing the samples keeps the next swing from joining on to this one.
    if (!swinging || !hero_->Sword) {
        marks.swing.clear();
    } else {
        const Transform& sword = *hero_->Sword;
        // Scaled by the sword's length axis, so at scale 2 the blade runs from 0.3 to 2.38 in
        // front of its origin.
        const Vector3 along = sword.forward() * sword.lossyScale().z;
        marks.swing.push_back({sword.position() + along * kBladeFrom, sword.position() + along * kBladeTo, Time::time()});
        // One sample is added per frame, so the ninth pushes out the oldest and the trail covers
        // the latest eight frames.
        if (marks.swing.size() > kSwingSamples) marks.swing.erase(marks.swing.begin());
        marks.swingLayer = hero_->gameObject().layer;
    }
    marks.guard.up = alive && hero_->anim->IsInState("Block");
    if (marks.guard.up) {
        const Transform& body = hero_->transform();
        marks.guard.chest = body.position() + Vector3(0, 1.2f, 0);
        marks.guard.facing = body.forward();
        marks.guard.layer = hero_->gameObject().layer;
    }
}

void FightLook::Poison() {
    const bool draining = hero_ && hero_->anim && hero_->anim->GetBool("StartRADeath") && !Hero::Dead;
    const float step = kPoisonFade * Time::deltaTime();
    // Moves by at most one step a frame and stops at 0 and 1, so a drain that ends halfway fades
    // back from where it was.
    poison_ = draining ? std::min(1.0f, poison_ + step) : std::max(0.0f, poison_ - step);
    if (!PoisonEdge) return;
    PoisonEdge->SetActive(poison_ > 0);
    for (EdgePiece& e : edgePieces_)
        if (e.image) {
            // Multiplies the stored alpha, not the current one, which would shrink further each
            // frame: 0.8 at half poison is 0.4.
            e.image->color.a = e.line * poison_;
            e.image->shadowColor.a = e.glow * poison_;
        }
}
