/*
 * Covers the hero's three ways back into play: a life spent after a blow, a life spent after dying
 * in the bog, and another chance after the time ran out. Each test brings about the loss, waits
 * for its panel, then revives him and checks health, animator flags, time scale and save together.
 * HealthBar::RestrictedArea tells the two deaths apart: a blow leaves it false and he revives
 * where he fell, while the bog sets it and he revives at Hero::mydeadpostion. Results are often
 * read straight after the revive, before another frame runs.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include <string>

#include "../level/Level1Fixture.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
// The real first level: its hero, health bar, death panel, countdown, bog and save file.
class HeroDeath : public Level1Test {
public:
    HealthBar& bar() { return *hero->GetComponent<HealthBar>(); }
    float fill() { return Obj("Canvas/HealthBar/HealthFill").GetComponent<RectTransform>()->localScale().x; }
    // A lethal enemy blow, then the 2 s until the death panel is up.
    void DieByABlow() {
        // Damage equal to the current hit points lands on exactly 0 whatever his health was.
        bar().TakeDamageByEnemy(bar().Hitpoint);
        Seconds(2.1f);
        // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on.
        ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    }
    bool UseLife() { return Click("LevelPanels/GameLoseUI/UseLifeButton"); }
};
}  // namespace

TEST_F(HeroDeath, ABlowToExactlyZeroKillsPushesAndOpensTheDeathPanelOnce) {
    SetSave(1, 1);
    Obj("Canvas/FPSBlood").SetActive(true);
    bar().Hitpoint = 10;
    bar().moveDirectionPush = {0, 0, -3};
    // Starting from rest makes the speed measured below the work of the push.
    hero->Rbody->SetVelocity({0, 0, 0});
    bar().TakeDamageByEnemy(10);
    EXPECT_FLOAT_EQ(bar().Hitpoint, 0);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_TRUE(Hero::Dead);
    EXPECT_TRUE(hero->anim->GetBool("death"));
    EXPECT_FALSE(hero->anim->GetBool("Gut"));
    EXPECT_FALSE(Obj("Canvas/FPSBlood").activeSelf());
    EXPECT_FALSE(HealthBar::RestrictedArea);
    Seconds(0.05f);
    EXPECT_LT(hero->Rbody->velocity().z, -1.5f) << "800 along the push direction for one step";

    // Blows on the dead hero keep 0 and report the death again, which changes nothing.
    Seconds(1.0f);
    bar().TakeDamageByEnemy(5);
    EXPECT_FLOAT_EQ(bar().Hitpoint, 0);
    EXPECT_TRUE(hero->anim->GetBool("death"));
    Seconds(1.0f);
    ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 0);

    // Had the second report opened the panel again, it would come back a second after the revive.
    ASSERT_TRUE(UseLife());
    ASSERT_FALSE(Hero::Dead);
    // The second blow came 1.05 s after the death, so a panel of its own would be due at about
    // 3.05 s. The revive is at about 2.05 s, and waiting 1.5 s more passes that moment.
    Seconds(1.5f);
    EXPECT_FALSE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HeroDeath, UsingALifeSpendsItAndRevivesWithFullHealthWhereHeFell) {
    SetSave(1, 1);
    hero->transform().SetPosition({3, 0, 7});
    Seconds(0.5f);
    // Read after half a second, so that any settling onto the ground is already in the expected
    // place.
    const Vector3 fell = hero->transform().position();
    DieByABlow();
    ASSERT_TRUE(UseLife());
    EXPECT_EQ(StoredLifes(), 0);
    EXPECT_FALSE(Hero::Dead);
    EXPECT_FLOAT_EQ(bar().Hitpoint, 100);
    EXPECT_FLOAT_EQ(fill(), 1);
    EXPECT_FALSE(hero->anim->GetBool("death"));
    // The trigger still reads as set because no frame has run since the click.
    EXPECT_TRUE(hero->anim->GetBool("Revert"));
    EXPECT_FALSE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(Distance(hero->transform().position(), fell), 0, 0.05f);
}

TEST_F(HeroDeath, WithoutALifeOrWithAnUnreadableSaveTheHeroStaysDeadAndNothingIsWritten) {
    struct Case {
        const char* what;
        const char* lifecount;  // as written into the save
        const char* stored;     // as read back
        bool logged;
    };
    for (const Case c : {Case{"no life left", "0", "0", false}, Case{"a count that is no number", "'two'", "two", true}}) {
        SCOPED_TRACE(c.what);
        // Rebuilds the level for each row inside one test body. The framework's own SetUp ran
        // before the body, and its closing TearDown pairs with the last SetUp made here.
        TearDown();
        SetUp();
        {
            // The inner block closes this connection before the game opens the save. The quotes
            // around two belong to the SQL, which stores it as text.
            SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE Lifes SET Lifecount=") + c.lifecount);
        }
        DieByABlow();
        // Counted after the death, so that anything logged while dying is left out.
        const size_t lines = Log::Lines().size();
        // Without a life the button is greyed; spending one must still change nothing.
        hero->UseLife();
        EXPECT_EQ(Log::Lines().size(), lines + (c.logged ? 1 : 0));
        SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READONLY);
        // The cast lets the number 0 and the text two be compared in the same way.
        EXPECT_EQ(db.execAndGet("SELECT CAST(Lifecount AS TEXT) FROM Lifes WHERE id=1").getString(), c.stored);
        EXPECT_TRUE(Hero::Dead);
        EXPECT_FLOAT_EQ(bar().Hitpoint, 0);
        EXPECT_TRUE(hero->anim->GetBool("death"));
        EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));
        EXPECT_EQ(Time::timeScale(), 0);
    }
}

TEST_F(HeroDeath, DyingInTheBogRevivesAtTheLastCheckpointOrTheStart) {
    struct Case {
        const char* what;
        bool throughCheckpoint;
    };
    for (const Case c : {Case{"no checkpoint entered", false}, Case{"after the checkpoint", true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SetSave(2, 1);
        const Vector3 start = hero->transform().position();
        if (c.throughCheckpoint) {
            hero->transform().SetPosition(Obj("Checkpoint1").transform().position());
            Seconds(0.2f);
        }
        const Vector3 revive = c.throughCheckpoint ? Obj("Checkpoint1").transform().position() : start;
        // The revive place is already set to the start before any checkpoint is entered.
        EXPECT_EQ(Hero::mydeadpostion, revive);

        // Beside the path through the bog, clear of the wave line and the enemies.
        hero->transform().SetPosition({4, 0, 36.5f});
        // At 20 a second, 4.8 s takes about 96 of his 100 hit points, so he is still alive. The
        // further 0.4 s passes the five-second mark.
        Seconds(4.8f);
        EXPECT_FALSE(Hero::Dead) << "20 a second takes five seconds from full health";
        EXPECT_TRUE(hero->anim->GetBool("StartRADeath"));
        Seconds(0.4f);
        ASSERT_TRUE(Hero::Dead);
        EXPECT_TRUE(HealthBar::RestrictedArea);
        EXPECT_FALSE(hero->anim->GetBool("StartRADeath"));
        EXPECT_TRUE(hero->anim->GetBool("death"));
        EXPECT_FLOAT_EQ(bar().Hitpoint, 0);

        Seconds(2.1f);
        ASSERT_TRUE(UseLife());
        EXPECT_EQ(StoredLifes(), 1);
        EXPECT_FALSE(Hero::Dead);
        EXPECT_FALSE(HealthBar::RestrictedArea);
        EXPECT_EQ(hero->transform().position(), revive);
        EXPECT_FLOAT_EQ(bar().Hitpoint, 100);
    }
}

TEST_F(HeroDeath, AnotherChanceAfterTheTimeRanOutAddsTwentyHitPointsAndAFreshMinute) {
    struct Case {
        float from, to;
    };
    // Twenty is added but capped at full health: 90 gives 100 and not 110, while 30 gives 50.
    for (const Case c : {Case{90, 100}, Case{30, 50}}) {
        SCOPED_TRACE(c.from);
        TearDown();
        SetUp();
        RunOutOfTime();
        Seconds(3.1f);
        ASSERT_TRUE(Shown("LevelPanels/TimeUPUI"));
        bar().Hitpoint = c.from;
        // Called directly, without a button. He never died here, yet Revert is still set.
        hero->ResetLose();
        EXPECT_FLOAT_EQ(bar().Hitpoint, c.to);
        EXPECT_FLOAT_EQ(fill(), c.to / 100);
        EXPECT_EQ(countdown->DurTime, 60.0f);
        EXPECT_FALSE(TimeScript::Timeout);
        EXPECT_FALSE(Shown("LevelPanels/TimeUPUI"));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(hero->anim->GetBool("Revert"));
        EXPECT_FALSE(Hero::Dead);
    }
}
