/*
 * Takes the first level through the hero's death and the end of the countdown, then presses the
 * buttons of the panels that follow and checks lives, health, clock and time scale. PlayerDead and
 * RunOutOfTime start delayed sequences, so a test lets game time pass before it looks for a panel.
 * An open death or time-up panel holds the time scale at 0 until a button sets it back to 1. The
 * lives are read from the save at the moment of death, so SetSave has to come before PlayerDead.
 */
#include <cmath>

#include "Level1Fixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

TEST_F(Level1Test, DeathOpensTheDeathPanelTwoSecondsLaterWithTheLivesCountAndStopsTime) {
    SetSave(0, 1);
    hero->PlayerDead();
    // 1.9 s and then 0.2 s more put the two-second delay between the two looks.
    Seconds(1.9f);
    EXPECT_FALSE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(0.2f);
    EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(panels->JemText->text, "0 Lifes");
}

TEST_F(Level1Test, DyingInTheLastTenSecondsEarnsAFreshMinute) {
    struct Case {
        float left;
        float after;
    };
    // The limit includes ten itself: 10.0 becomes 60, while 10.5 is left as it is.
    for (const Case c : {Case{10.0f, 60.0f}, Case{10.5f, 10.5f}}) {
        // The flag is static, so each case clears it to begin with a living hero.
        Hero::Dead = false;
        countdown->DurTime = c.left;
        panels->GameLose();
        EXPECT_EQ(countdown->DurTime, c.after) << c.left;
    }
}

TEST_F(Level1Test, DeathBeforeTheTimeUpPanelRevertsTheCutSceneButTheClockStaysStoppedAndThePanelStillComes) {
    SetSave(1, 1);
    RunOutOfTime();
    Seconds(0.5f);
    hero->PlayerDead();
    // The clock had run out, which counts as the last ten seconds, so the minute is granted at the
    // death itself, before any panel opens.
    EXPECT_EQ(countdown->DurTime, 60.0f);
    EXPECT_FALSE(lose->LoseBrute->activeSelf());
    EXPECT_TRUE(CameraOn("MainCamera"));
    EXPECT_TRUE(TimeScript::Timeout);

    Seconds(2.1f);  // the death panel freezes the game 2.5 s after the time-up
    ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    // Still 1 here: opening the panel spends nothing, only the button below takes the life.
    EXPECT_EQ(panels->JemText->text, "1 Lifes");
    EXPECT_FALSE(Shown("LevelPanels/TimeUPUI"));
    EXPECT_EQ(countdown->DurTime, 60.0f);  // the stopped clock did not move

    ASSERT_TRUE(Click("LevelPanels/GameLoseUI/UseLifeButton"));
    EXPECT_EQ(StoredLifes(), 0);
    EXPECT_FALSE(Hero::Dead);
    EXPECT_EQ(Time::timeScale(), 1);
    // The sequence stood still at 2.5 s while time was frozen, so 0.6 s more bring it to 3.1 s,
    // when its panel is up.
    Seconds(0.6f);  // the rest of the time-up sequence
    EXPECT_TRUE(Shown("LevelPanels/TimeUPUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(countdown->DurTime, 60.0f);
}

TEST_F(Level1Test, AnUnreadableLivesCountIsLoggedAndTheDeathPanelStillOpens) {
    {
        // The inner block closes this connection before the hero dies and the game reads the save.
        SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE Lifes");
    }
    const size_t before = Log::Lines().size();
    hero->PlayerDead();
    // No frame has run yet, so the count is read within PlayerDead, and its failure logs exactly
    // one line.
    EXPECT_EQ(Log::Lines().size(), before + 1);
    Seconds(2.1f);
    EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Level1Test, ARewardedVideoConfirmsTheReviveWhenDeadAndTheExtraTimeWhenTheTimeIsUp) {
    panels->Rewarded();  // alive with time left: nothing
    EXPECT_FALSE(Shown("LevelPanels/CongratsUI"));
    EXPECT_FALSE(Shown("LevelPanels/CongratsTimeGotUI"));

    RunOutOfTime();
    Seconds(3.1f);
    // Puts the loading panel in play, so that the check after the reward shows it does not stay
    // behind.
    panels->videoLoading();
    panels->Rewarded();
    EXPECT_FALSE(Shown("LevelPanels/VideoLoadingUI"));
    ASSERT_TRUE(Shown("LevelPanels/CongratsTimeGotUI"));
    HealthBar& health = *hero->GetComponent<HealthBar>();
    // Extra time takes the health from 30 to 50, where the revive at the end of this test fills it
    // to 100.
    health.Hitpoint = 30;
    ASSERT_TRUE(Click("LevelPanels/CongratsTimeGotUI/OKButton"));
    EXPECT_FALSE(Shown("LevelPanels/CongratsTimeGotUI"));
    EXPECT_FALSE(Shown("LevelPanels/TimeUPUI"));
    EXPECT_EQ(health.Hitpoint, 50);
    EXPECT_FALSE(TimeScript::Timeout);
    EXPECT_FALSE(lose->LoseBrute->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    // The clock runs again: one frame takes it just below a full minute, which reads as 59 without
    // the fraction.
    Frames(1);
    EXPECT_EQ(TimeText(), "countdown : 59");

    // Death takes precedence once both hold.
    hero->PlayerDead();
    // Set after the death, because dying with ten seconds or less would turn the zero into 60 and
    // only one condition would hold.
    countdown->DurTime = 0;
    panels->Rewarded();
    EXPECT_TRUE(Shown("LevelPanels/CongratsUI"));
    EXPECT_FALSE(Shown("LevelPanels/CongratsTimeGotUI"));
    ASSERT_TRUE(Click("LevelPanels/CongratsUI/OKButton"));
    EXPECT_FALSE(Hero::Dead);
    EXPECT_EQ(health.Hitpoint, 100);
}

TEST_F(Level1Test, WithoutANetworkTheVideoButtonTellsSoAndThePanelStays) {
    hero->PlayerDead();
    Seconds(2.1f);
    Application::ForceReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(Click("LevelPanels/GameLoseUI/VideoButton"));
    EXPECT_TRUE(Shown("LevelPanels/InternetFaildUI"));
    EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));
    ASSERT_TRUE(Click("LevelPanels/InternetFaildUI/OKButton"));
    EXPECT_FALSE(Shown("LevelPanels/InternetFaildUI"));

    // With a network but no video ready nothing opens.
    Application::ForceReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(Click("LevelPanels/GameLoseUI/VideoButton"));
    EXPECT_FALSE(Shown("LevelPanels/InternetFaildUI"));
    EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Level1Test, TheMenuLeavesAFrozenLevelAtNormalSpeedForTheLevelSelection) {
    RunOutOfTime();
    Seconds(3.1f);
    ASSERT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(Click("LevelPanels/TimeUPUI/MenuButton"));
    // Checked before the next frame: the click itself restores the speed, and the new scene is
    // there one frame later.
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(1);
    EXPECT_EQ(engine->scene()->name(), "levelScenes");
    EXPECT_EQ(StartScript::RatePanelEnabled, 0);
}

// Use a Life can only act with a life in the save: without one it looks disabled and says why,
// and it looks again at every death.
TEST_F(Level1Test, UseALifeLooksDisabledAndSaysNoLivesLeftWhenTheSaveHoldsNone) {
    const std::string button = "LevelPanels/GameLoseUI/UseLifeButton";
    // Grey: its channels close together, where the gold's red is three times its blue.
    auto grey = [&] {
        const Color c = Obj(button).GetComponent<Image>()->color;
        return std::fmax(c.r, std::fmax(c.g, c.b)) - std::fmin(c.r, std::fmin(c.g, c.b)) < 0.1f;
    };
    // A failed ASSERT in here leaves only the lambda, not the test, so the checks after a call to
    // it still run.
    auto die = [this] {
        hero->PlayerDead();
        Seconds(2.1f);
        ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    };
    SetSave(1, 1);
    die();
    EXPECT_FALSE(Obj(button).GetComponent<Button>()->looksDisabled());
    EXPECT_FALSE(grey());
    EXPECT_EQ(Obj(button + "/Label").GetComponent<Text>()->text, "Use a Life");
    // Spends the only life, which sets up the second death with none in the save.
    ASSERT_TRUE(Click(button));
    ASSERT_FALSE(Hero::Dead);
    ASSERT_EQ(StoredLifes(), 0);

    die();
    EXPECT_TRUE(Obj(button).GetComponent<Button>()->looksDisabled()) << "it works with nothing to spend";
    EXPECT_TRUE(grey()) << "it stays gold";
    EXPECT_EQ(Obj(button + "/Label").GetComponent<Text>()->text, "No lives left");
    // Click returns false this time, and neither the hero's state nor the panel changes.
    EXPECT_FALSE(Click(button));
    EXPECT_TRUE(Hero::Dead);
    EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));

    // A life bought meanwhile (a video on the level selection) makes it usable at the next death.
    SetSave(1, 1);
    // Revives the hero without spending a life, so the one just stored is still there at the next
    // death.
    panels->ClickCongratsOK();
    die();
    EXPECT_FALSE(Obj(button).GetComponent<Button>()->looksDisabled());
    EXPECT_FALSE(grey());
    EXPECT_EQ(Obj(button + "/Label").GetComponent<Text>()->text, "Use a Life");
}
