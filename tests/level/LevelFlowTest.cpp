#include "Level1Fixture.hpp"

namespace {
float LevelSpeed(const Hero& hero) {
    Vector3 v = hero.Rbody->velocity();
    v.y = 0;
    return glm::length(v);
}
}  // namespace

// A kill's slowed world (time scale 0.2, physics step 0.004 s) is left behind with its level: the
// pause that held it leads to the level selection and the next level at normal speed.
TEST_F(Level1Test, LeavingALevelPausedInAKillsSlowMotionLeavesTheSlowPhysicsBehind) {
    SetSave(2, 2);
    for (bool focusLost : {false, true}) {
        SCOPED_TRACE(focusLost ? "a phone call" : "the pause button");
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        Frames(1);
        KillSlowly();
        if (focusLost) {
            InputSystem::SetFocused(false);
            InputSystem::SetFocused(true);
        } else {
            ASSERT_TRUE(Click("LevelPanels/PauseButton"));
        }
        ASSERT_EQ(Time::timeScale(), 0);
        ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);

        ASSERT_TRUE(Click("LevelPanels/PauseMenuUI/MenuButton"));
        Frames(1);
        ASSERT_EQ(engine->scene()->name(), "levelScenes");
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

        ASSERT_TRUE(Click("Canvas/Pages/Object1/Level2"));
        Seconds(13);  // the click, then the loading bar
        ASSERT_EQ(engine->scene()->name(), "Level2");
        Hero& next = *Obj("Player").GetComponent<Hero>();
        Input::SetAxis("Vertical", 1);
        Seconds(0.5f);
        EXPECT_NEAR(LevelSpeed(next), 12.0f, 0.5f);  // the camera's pitch takes a little; not 2.4
        Input::SetAxis("Vertical", 0);
    }
}

// In the 2 s between the killing blow and the death panel a pause does nothing, however it comes:
// its Resume would let the dead hero walk on.
TEST_F(Level1Test, APauseWhileTheHeroIsDeadAndHisPanelIsComingDoesNothing) {
    const char* ways[] = {"the pause button", "Escape", "a phone call"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        Frames(1);
        HealthBar& health = *Obj("Player").GetComponent<HealthBar>();
        health.TakeDamageByEnemy(health.Hitpoint);  // the killing blow
        ASSERT_TRUE(Hero::Dead);
        Seconds(0.5f);
        if (way == "the pause button") {
            ASSERT_TRUE(Click("LevelPanels/PauseButton"));
        } else if (way == "Escape") {
            Input::InjectKey("escape", true);
            Frames(1);
            Input::InjectKey("escape", false);
        } else {
            InputSystem::SetFocused(false);
            InputSystem::SetFocused(true);
        }
        Frames(1);
        EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
        EXPECT_EQ(Time::timeScale(), 1);
        Seconds(1.6f);
        EXPECT_TRUE(Shown("LevelPanels/GameLoseUI"));
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(Hero::Dead);
        EXPECT_EQ(health.Hitpoint, 0);
    }
}

// A win in the 3 s between time-up and the time-up panel ends the level as any win does: the win
// panel alone, the game running behind it.
TEST_F(Level1Test, AWinJustAfterTimeUpShowsTheWinPanelAloneAndFreezesNothing) {
    for (float afterTimeUp : {0.1f, 1.5f, 2.9f}) {
        SCOPED_TRACE(afterTimeUp);
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        Frames(1);
        countdown = Obj("LevelPanels/Countdown").GetComponent<TimeScript>();
        RunOutOfTime();
        Seconds(afterTimeUp);
        Transform& enemies = Obj("Enemies").transform();
        for (int i = 0; i < enemies.childCount(); ++i) Destroy(enemies.GetChild(i).gameObject());
        Frames(1);
        GateScript& gate = *Obj("Gate").GetComponent<GateScript>();
        for (int blow = 0; blow < 3; ++blow) gate.TakeDamagebyPlayer(35);
        ASSERT_TRUE(Hero::winning);
        Seconds(4);
        EXPECT_TRUE(Shown("LevelPanels/WinningUI"));
        EXPECT_FALSE(Shown("LevelPanels/TimeUPUI"));
        EXPECT_EQ(Time::timeScale(), 1);
        ASSERT_TRUE(Click("LevelPanels/WinningUI/NextButton"));
        Seconds(0.1f);
        EXPECT_EQ(engine->scene()->name(), "levelScenes");
    }
}
