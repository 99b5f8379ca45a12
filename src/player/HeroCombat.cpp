// The hero's sword: the attack buttons, their combos and locks, and the sounds and sparks timed
// to each swing.
#include <array>
#include <string>

#include "player/Hero.hpp"
#include "player/PlayerSoundScript.hpp"

namespace {
// A second press within this long of a single slash chains the combo.
constexpr float kComboWindow = 0.4f;
// The counters sum float steps (twenty steps of 0.02 come to 0.40000004): a press on the step
// that completes 0.4 s is still a combo; 0.4001 s is not.
constexpr float kStepRounding = 1e-5f;

// The states in which each button is refused, in the order they are tested.
constexpr std::array<std::string_view, 6> kAttack1Refusing = {
    "attack1Combo", "attack2Combo", "attack2center", "attack2", "360low", "360high"};
constexpr std::array<std::string_view, 6> kAttack2Refusing = {
    "attack1", "attack1Combo", "attack2Combo", "attack2center", "360low", "360high"};
constexpr std::array<std::string_view, 7> kSpinRefusing = {
    "attack1", "attack1Combo", "attack2Combo", "attack2center", "attack2", "360low", "360high"};

// The beats of the combos and the spin: after each wait, a sound or the sword's sparks, but only
// while the hero is alive and still in that part of the attack.
constexpr Hero::SwordBeat kCombo1Sounds[] = {
    {0.2f, "attack1Combo", "SEmptyHit"}, {0.4f, "attack1Combo", "SEmptyHit"}, {0.5f, "attack1Combo", "360sword"}};
constexpr Hero::SwordBeat kCombo2Sounds[] = {
    {0.4f, "attack2center", "360sword"}, {1.5f, "attack2Combo", "360sword"}, {0.4f, "attack2Combo", "360sword"}};
constexpr Hero::SwordBeat kSpinSounds[] = {{0.3f, "360low", "360sword"}, {0.8f, "360high", "360sword"}};
constexpr Hero::SwordBeat kCombo1Sparks[] = {{1.0f, "attack1Combo", ""}};
constexpr Hero::SwordBeat kCombo2Sparks[] = {{1.8f, "attack2Combo", ""}, {0.5f, "attack2Combo", ""}};
constexpr Hero::SwordBeat kSpinSparks[] = {{0.4f, "360low", ""}, {0.7f, "360high", ""}};

bool IsSingleSlash(float sinceLastSlash) { return sinceLastSlash > kComboWindow + kStepRounding; }
}  // namespace

bool Hero::AttackAdmitted(std::span<const std::string_view> refusingStates) const {
    if (Dead || winning) return false;
    for (std::string_view s : refusingStates)
        if (anim->IsInState(std::string(s))) return false;
    return !SwordAttack;
}

bool Hero::AliveIn(const char* state) const { return !Dead && anim->IsInState(state); }

void Hero::Attack1_Click() {
    if (AttackAdmitted(kAttack1Refusing))
        SlashOrCombo(AttackOneTime, {"attack1tr", "attack1trCombo", &Hero::Attack1SwordSfx,
                                     &Hero::Attack1ComboSwordVfx, &Hero::Attack1SwordComboSfx});
}

void Hero::Attack2_Click() {
    if (AttackAdmitted(kAttack2Refusing))
        SlashOrCombo(AttackTwoTime, {"attack2tr", "attack2trCombo", &Hero::Attack2SwordSfx,
                                     &Hero::Attack2ComboSwordVfx, &Hero::Attack2SwordComboSfx});
}

void Hero::SlashOrCombo(float& sinceLastSlash, const SlashMoves& moves) {
    if (IsSingleSlash(sinceLastSlash)) {
        sinceLastSlash = 0;
        anim->SetTrigger(moves.single);
        StartSequence((this->*moves.singleSfx)());
        return;
    }
    SwordAttack = true;
    anim->ResetTrigger(moves.single);
    anim->SetTrigger(moves.combo);
    StartSequence((this->*moves.comboVfx)());
    StartSequence((this->*moves.comboSfx)());
}

void Hero::SpinAttack_Click() {
    if (!AttackAdmitted(kSpinRefusing)) return;
    SwordAttack = true;
    anim->SetTrigger("360attack");
    StartSequence(SpinSwordVfx());
    StartSequence(SpinSwordSfx());
}

void Hero::JumpAttack() { anim->SetTrigger("JumpAttack"); }

Sequence Hero::Attack1SwordSfx() { return SingleSlashSfx("attack1"); }

Sequence Hero::Attack2SwordSfx() { return SingleSlashSfx("attack2"); }

Sequence Hero::SingleSlashSfx(const char* state) {
    co_await Wait(0.2f);
    if (Dead) co_return;
    if (anim->IsInState(state)) PlayerSoundScript::PlaySound("SEmptyHit");
}

Sequence Hero::Attack1SwordComboSfx() { return SoundBeats(kCombo1Sounds); }

Sequence Hero::Attack2SwordComboSfx() { return SoundBeats(kCombo2Sounds); }

Sequence Hero::SpinSwordSfx() { return SoundBeats(kSpinSounds); }

Sequence Hero::Attack1ComboSwordVfx() { return SparkBeats(kCombo1Sparks); }

Sequence Hero::Attack2ComboSwordVfx() { return SparkBeats(kCombo2Sparks); }

Sequence Hero::SpinSwordVfx() { return SparkBeats(kSpinSparks); }

Sequence Hero::SoundBeats(std::span<const SwordBeat> beats) {
    for (const SwordBeat& b : beats) {
        co_await Wait(b.wait);
        if (AliveIn(b.state)) PlayerSoundScript::PlaySound(b.sound);
    }
}

// The lock of each combo and of the spin is released at its last beat, on time even after a
// death or a hit that broke the attack off, together with the hit reaction's trigger.
Sequence Hero::SparkBeats(std::span<const SwordBeat> beats) {
    for (size_t i = 0; i < beats.size(); ++i) {
        co_await Wait(beats[i].wait);
        if (i + 1 == beats.size()) SwordAttack = false;
        if (AliveIn(beats[i].state) && SwordVFX) SwordVFX->Play();
    }
    anim->ResetTrigger("Gut");
}
