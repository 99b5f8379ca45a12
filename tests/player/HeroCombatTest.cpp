/*
 * Exercises the hero's three attack buttons, the jump attack and the sounds that go with them. A
 * press is admitted or refused by the current animator state, the SwordAttack lock and the static
 * Dead and winning flags; the time since the last single slash then decides between another single
 * and a combo. Combos and the spin hold the lock for a fixed time while delayed sounds and sparks
 * follow, and a hit or death cancels those effects but not the release. Because Dead and winning
 * outlive a level, the tests that set them also clear them.
 */
#include <functional>
#include <string>
#include <vector>

#include "LevelFixture.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "player/PlayerSoundScript.hpp"

namespace {
// Names of the one-shot clips played since the level started, oldest first.
std::vector<std::string> OneShots(const LevelFixture& level) {
    std::vector<std::string> out;
    for (const AudioEvent& e : level.engine.GetSubsystem<AudioSystem>()->events())
        if (e.action == "oneshot") out.push_back(e.clip);
    return out;
}

void ClearSounds(LevelFixture& level) { level.engine.GetSubsystem<AudioSystem>()->ClearEvents(); }

// The game seconds `n` physics steps of 0.02 make.
int Steps(float seconds) { return static_cast<int>(seconds / LevelFixture::kStep + 0.5f); }

enum class Press { First, Second, Spin };

void Click(Hero& hero, Press p) {
    if (p == Press::First) hero.Attack1_Click();
    else if (p == Press::Second) hero.Attack2_Click();
    else hero.SpinAttack_Click();
}

// The trigger an admitted press from a free hero sets.
const char* SingleTrigger(Press p) {
    // These are the single-press triggers. A quick second slash sets attack1trCombo or
    // attack2trCombo instead, and the spin has no combo form.
    return p == Press::First ? "attack1tr" : p == Press::Second ? "attack2tr" : "360attack";
}

// A level whose hero has stood long enough that his next press is a single slash.
struct SettledLevel : LevelFixture {
    // One second is 50 steps, which takes both slash counters well past the 0.4 s combo window.
    SettledLevel() { Frames(Steps(1.0f)); }
};
}  // namespace

TEST(HeroCombat, EachButtonIsRefusedInTheAttackStatesItMustNotCutIntoAndWhileDeadWonOrLocked) {
    struct Case {
        const char* state;
        bool first, second, spin;  // admitted?
    };
    // While a single slash plays, only its own button gets through, which is what lets a second
    // press become a combo. The combo and spin states refuse all three.
    const Case cases[] = {
        {"Idle", true, true, true},
        {"Block", true, true, true},
        {"attack1", true, false, false},
        {"attack2", false, true, false},
        {"attack1Combo", false, false, false},
        {"attack2center", false, false, false},
        {"attack2Combo", false, false, false},
        {"360low", false, false, false},
        {"360high", false, false, false},
    };
    SettledLevel level;
    Hero& hero = *level.hero;
    Animator& anim = *hero.anim;
    // Puts the hero in the given state with no lock, no pending attack trigger and both counters
    // at 1.0, outside the combo window, so an admitted press can only set its single trigger. The
    // result tells whether it did. No frame runs, so the animator has no chance to use up the
    // trigger first.
    const auto pressIn = [&](const std::string& state, Press p) {
        for (const char* t : {"attack1tr", "attack2tr", "360attack", "attack1trCombo", "attack2trCombo"})
            anim.ResetTrigger(t);
        hero.SwordAttack = false;
        hero.AttackOneTime = hero.AttackTwoTime = 1.0f;
        anim.Play(state);
        EXPECT_TRUE(anim.IsInState(state));
        Click(hero, p);
        return anim.GetBool(SingleTrigger(p));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(pressIn(c.state, Press::First), c.first);
        EXPECT_EQ(pressIn(c.state, Press::Second), c.second);
        EXPECT_EQ(pressIn(c.state, Press::Spin), c.spin);
    }

    // A refused press changes nothing at all: no trigger, no lock, the counter runs on.
    pressIn("attack2", Press::First);
    // An admitted single slash would have set this counter to 0; it still holds the 1.0 that
    // pressIn gave it.
    EXPECT_FLOAT_EQ(hero.AttackOneTime, 1.0f);
    EXPECT_FALSE(hero.SwordAttack);

    const std::vector<std::pair<const char*, std::function<void()>>> blockers = {
        {"dead", [] { Hero::Dead = true; }},
        {"won", [] { Hero::winning = true; }},
    };
    for (const auto& [what, block] : blockers) {
        SCOPED_TRACE(what);
        for (Press p : {Press::First, Press::Second, Press::Spin}) {
            // Both flags are cleared before one is set, so each refusal has exactly one cause.
            Hero::Dead = Hero::winning = false;
            block();
            EXPECT_FALSE(pressIn("Idle", p));
        }
    }
    // With the flags off again, the lock is the only thing left that can refuse the presses below.
    Hero::Dead = Hero::winning = false;
    for (Press p : {Press::First, Press::Second, Press::Spin}) {
        // The setup is written out here because pressIn would clear the very lock being tested.
        anim.ResetTrigger(SingleTrigger(p));
        anim.Play("Idle");
        hero.SwordAttack = true;  // a combo or spin is under way
        Click(hero, p);
        EXPECT_FALSE(anim.GetBool(SingleTrigger(p))) << "refused under the lock";
    }
}

TEST(HeroCombat, ASecondPressWithinTheComboWindowOfASingleSlashIsTheCombo) {
    struct Case {
        const char* what;
        int normalSteps;   // physics steps of 0.02 s between the presses
        int slowSteps;     // then steps of 0.004 s (the slow motion's step)
        bool tinyStep;     // then one step of 0.0001 s
        bool combo;
    };
    // The window includes 0.4 s itself. Twenty steps of 0.02 and a hundred of 0.004 may sum to
    // slightly more or less than 0.4 in floats and must both count as inside, yet 0.4001 must
    // already be outside, so any tolerance has to be smaller than 0.0001.
    const Case cases[] = {
        {"0.3 s", 15, 0, false, true},
        {"0.4 s, summed from twenty steps", 20, 0, false, true},
        {"0.4 s in slow-motion steps", 0, 100, false, true},
        {"0.4001 s", 20, 0, true, false},
        {"0.42 s", 21, 0, false, false},
        {"0.5 s", 25, 0, false, false},
    };
    for (Press p : {Press::First, Press::Second}) {
        const char* single = p == Press::First ? "attack1tr" : "attack2tr";
        const char* combo = p == Press::First ? "attack1trCombo" : "attack2trCombo";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(single) + " " + c.what);
            SettledLevel level;
            Hero& hero = *level.hero;
            Animator& anim = *hero.anim;
            // A reference, so the later checks see the counter as it runs on. Each button has its
            // own.
            float& counter = p == Press::First ? hero.AttackOneTime : hero.AttackTwoTime;
            Click(hero, p);
            ASSERT_TRUE(anim.GetBool(single));
            // The single slash restarts the counter, and the steps below are what it then adds up.
            ASSERT_EQ(counter, 0.0f);
            level.Frames(c.normalSteps);
            // The physics step is matched to the frame length, so each short frame makes exactly
            // one step.
            Time::SetFixedDeltaTime(0.004f);
            for (int i = 0; i < c.slowSteps; ++i) level.engine.RunFrame(0.004f);
            Time::SetFixedDeltaTime(0.0001f);
            if (c.tinyStep) level.engine.RunFrame(0.0001f);
            Time::SetFixedDeltaTime(LevelFixture::kStep);
            // The first slash's trigger is cleared, so the checks below speak only of the second
            // press.
            anim.ResetTrigger(single);
            Click(hero, p);
            EXPECT_EQ(anim.GetBool(combo), c.combo);
            EXPECT_EQ(anim.GetBool(single), !c.combo);
            EXPECT_EQ(hero.SwordAttack, c.combo) << "only a combo locks";
            if (c.combo) EXPECT_GT(counter, 0.0f) << "a combo leaves the counter running";
            else EXPECT_EQ(counter, 0.0f) << "a new single slash restarts it";
        }
    }
}

TEST(HeroCombat, AFirstPressSoonAfterTheLevelStartsIsACombo) {
    LevelFixture level;  // the counters start at 0, so the first 0.4 s count as "just slashed"
    // The plain fixture is needed here, since the second that SettledLevel waits would carry the
    // counter past the window.
    level.hero->Attack1_Click();
    EXPECT_TRUE(level.hero->anim->GetBool("attack1trCombo"));
    EXPECT_TRUE(level.hero->SwordAttack);
}

TEST(HeroCombat, CombosAndTheSpinLockForTheirLengthPlayTheirSoundsAndStaySilentOnceBrokenOff) {
    struct Case {
        const char* what;
        Press press;
        bool twice;     // a combo: single slash, then the second press 0.3 s later
        float lock;     // seconds from the locking press to its release
        std::vector<std::string> sounds;  // one-shots after the locking press, when not broken off
        int sparks;     // bursts of the sword's effect
    };
    const Case cases[] = {
        {"first combo", Press::First, true, 1.0f, {"Emptysword", "Emptysword", "3601"}, 1},
        {"second combo", Press::Second, true, 2.3f, {"3601", "3601", "3601"}, 2},
        {"spin", Press::Spin, false, 1.1f, {"3601", "3601"}, 2},
    };
    // Each function is applied 0.1 s after the locking press, before any of the expected sounds is
    // due, so a broken-off attack must stay entirely silent.
    const std::vector<std::pair<const char*, std::function<void(Hero&)>>> breaks = {
        {"played through", [](Hero&) {}},
        {"hit", [](Hero& h) { h.anim->SetTrigger("Gut"); }},
        {"killed", [](Hero& h) {
             Hero::Dead = true;
             h.anim->SetBool("death", true);
         }},
    };
    for (const Case& c : cases) {
        for (const auto& [how, interrupt] : breaks) {
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            SettledLevel level;
            Hero& hero = *level.hero;
            ParticleSystem& sparks = *hero.SwordVFX;
            if (c.twice) {
                Click(hero, c.press);
                // 0.3 s is inside the combo window and also past the single slash's own whoosh at
                // 0.2 s. Clearing the log afterwards leaves only the sounds of the combo.
                level.Frames(Steps(0.3f));
                ASSERT_FALSE(hero.SwordAttack);
            }
            ClearSounds(level);
            Click(hero, c.press);
            ASSERT_TRUE(hero.SwordAttack);
            level.Frames(Steps(0.1f));
            interrupt(hero);
            // Count the bursts: each Play throws a fresh set of particles.
            int bursts = 0;
            size_t lastCount = 0;
            // For the first combo this is 50 - 5 = 45 steps still to go after the 0.1 s already
            // run. The loop covers 43 of them with the lock held, and the three frames after it
            // reach step 51, so the release may fall within a step or so of the nominal time.
            const int lockSteps = Steps(c.lock) - Steps(0.1f);
            for (int i = 0; i < lockSteps - 2; ++i) {
                level.Frames(1);
                // A burst shows as growth in the particle count from one frame to the next.
                // Tracking the last count, even as it falls, lets a later burst register again.
                if (sparks.particles().size() > lastCount) ++bursts;
                lastCount = sparks.particles().size();
                ASSERT_TRUE(hero.SwordAttack) << "released early, step " << i;
            }
            level.Frames(3);
            if (sparks.particles().size() > lastCount) ++bursts;
            EXPECT_FALSE(hero.SwordAttack) << "the lock is released on time, even after a hit or a death";
            // Another half second gives any late sound the chance to be logged before the list is
            // compared.
            level.Frames(Steps(0.5f));
            const bool intact = std::string(how) == "played through";
            EXPECT_EQ(OneShots(level), intact ? c.sounds : std::vector<std::string>{});
            EXPECT_EQ(bursts, intact ? c.sparks : 0);
            // The killed variant sets this static flag, and the next variant needs a living hero.
            Hero::Dead = false;
        }
    }
}

TEST(HeroCombat, ASingleSlashWhooshesOnlyIfStillSwingingAfterAFifthOfASecond) {
    for (Press p : {Press::First, Press::Second}) {
        for (bool broken : {false, true}) {
            SCOPED_TRACE(std::string(SingleTrigger(p)) + (broken ? " broken off" : ""));
            SettledLevel level;
            ClearSounds(level);
            Click(*level.hero, p);
            // This stops halfway to the whoosh, so a hit now breaks the swing off before its sound
            // is due.
            level.Frames(Steps(0.1f));
            if (broken) level.hero->anim->SetTrigger("Gut");
            level.Frames(Steps(0.5f));
            EXPECT_EQ(OneShots(level), broken ? std::vector<std::string>{} : std::vector<std::string>{"Emptysword"});
        }
    }
}

TEST(HeroCombat, ThePlayersSoundsAnswerOnlyTheirExactKeys) {
    struct Case {
        const char* key;
        const char* clip;  // "" when nothing plays
    };
    // Keys and clip names are separate: SEmptyHit plays Emptysword, and Playerheyyy plays a clip
    // spelled with one more y, which is not itself a key. Case and a trailing blank count as well.
    const Case cases[] = {
        {"SEmptyHit", "Emptysword"}, {"triggersword", "triggersword"}, {"360sword", "3601"},
        {"PlayerGut", "PlayerGut"},  {"Playerheyyy", "Playerheyyyy"}, {"BlockSound", "BlockSound"},
        {"Playerheyyyy", ""},        {"sEmptyHit", ""},               {"BlockSound ", ""},
        {"", ""},
    };
    LevelFixture level;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClearSounds(level);
        PlayerSoundScript::PlaySound(c.key);
        EXPECT_EQ(OneShots(level), *c.clip ? std::vector<std::string>{c.clip} : std::vector<std::string>{});
    }
    PlayerSoundScript::PlaySound("PlayerGut");
    PlayerSoundScript::PlaySound("BlockSound");
    // The two sounds are removed from the log, so the single event left is the stop, reported for
    // the source named Player.
    ClearSounds(level);
    PlayerSoundScript::PlaySound("stop");
    const auto& events = level.engine.GetSubsystem<AudioSystem>()->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "stop");
    EXPECT_EQ(events[0].source, "Player");
}

TEST(HeroCombat, TheJumpAttackSetsItsTriggerWhateverTheHeroIsDoing) {
    SettledLevel level;
    // Death and the lock each refuse the three attack buttons, but JumpAttack checks neither and
    // sets its trigger anyway.
    Hero::Dead = true;
    level.hero->SwordAttack = true;
    level.hero->JumpAttack();
    EXPECT_TRUE(level.hero->anim->GetBool("JumpAttack"));
    Hero::Dead = false;
}

TEST(HeroCombat, AnAttackFromTheBlockStancePlaysOutAndTheHeldBlockComesBackAfterIt) {
    for (Press p : {Press::First, Press::Second, Press::Spin}) {
        SCOPED_TRACE(SingleTrigger(p));
        SettledLevel level;
        Animator& anim = *level.hero->anim;
        // The bool stays on for the whole test, so the block competes with the swing from the
        // start and can take over again as soon as the attack ends.
        anim.SetBool("attackblock", true);
        level.Frames(10);
        ASSERT_TRUE(anim.IsInState("Block"));
        ClearSounds(level);
        Click(*level.hero, p);
        // 0.3 s is past the first whoosh at 0.2 s and still within the swing.
        level.Frames(Steps(0.3f));
        EXPECT_FALSE(anim.IsInState("Block")) << "the swing is not cut short by the held block";
        EXPECT_FALSE(OneShots(level).empty()) << "its first whoosh is heard";
        // 2.3 s have now passed since the press, longer than any of these attacks, the spin's lock
        // being 1.1 s. The hero must be back in Block without a new press.
        level.Frames(Steps(2.0f));
        EXPECT_TRUE(anim.IsInState("Block"));
    }
}
