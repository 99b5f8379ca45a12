/*
 * Drives the level's pause from each way in (button, keys, lost focus, direct call) and reads the
 * result from two places, the pause panel being shown and the time scale. Running levels must
 * freeze at 0 and go on only when resumed, while a won level or one under the death panel must
 * stay as it was. Frames keep running at scale 0, so waiting behind a pause shows what really
 * stands still.
 */
#include "Level1Fixture.hpp"

TEST_F(Level1Test, ThePauseButtonAndEscapeFreezeTheLevelUntilResumeOrGoingBackWhichAlsoClearsTheHerosDeath) {
    ASSERT_TRUE(Click("LevelPanels/PauseButton"));
    EXPECT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    const float left = countdown->DurTime;
    Seconds(2);
    EXPECT_EQ(countdown->DurTime, left);
    // Set by hand, with no death played, to show that resuming itself clears the flag.
    Hero::Dead = true;
    ASSERT_TRUE(Click("LevelPanels/PauseMenuUI/ResumeButton"));
    EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_FALSE(Hero::Dead);
    EXPECT_EQ(Time::timeScale(), 1);

    // Escape or the pad's start pauses; going back (Escape, a phone's back button, pad B) resumes.
    auto press = [this](const char* key) {
        // Escape both pauses and resumes, so each press gets a frame held and a frame released;
        // the next one then counts as a new press.
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    };
    for (const char* pause : {"escape", "pad start"})
        for (const char* back : {"escape", "ac back", "pad b"}) {
            SCOPED_TRACE(std::string(pause) + " then " + back);
            press(pause);
            ASSERT_TRUE(Shown("LevelPanels/PauseMenuUI"));
            ASSERT_EQ(Time::timeScale(), 0);
            press(back);
            EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
            EXPECT_EQ(Time::timeScale(), 1);
            EXPECT_EQ(engine->scene()->name(), "Level1");
        }
}

TEST_F(Level1Test, APanelCoversThePauseButtonSoEscapeCannotPauseOverIt) {
    hero->PlayerDead();
    // The death panel comes 2 s after the death; 2.1 s is 126 frames, just past it.
    Seconds(2.1f);
    ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    Input::InjectKey("escape", true);
    Frames(1);
    EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_TRUE(Hero::Dead);
}

TEST_F(Level1Test, PauseIsIgnoredOnceTheLevelIsWon) {
    girl->Winning();
    Hero::winning = true;
    // Called directly, so the refusal is Pause's own and not due to a hidden button.
    panels->Pause();
    EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Level1Test, LosingTheFocusPausesARunningLevelAndItNeverResumesOnItsOwn) {
    InputSystem::SetFocused(false);
    EXPECT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    InputSystem::SetFocused(true);
    Seconds(1);
    EXPECT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Level1Test, ALevelOpenedWithoutTheFocusOpensPaused) {
    InputSystem::SetFocused(false);
    // The focus loss has just frozen the fixture's level; from 1, the 0 below can only come from
    // the new level.
    Time::SetTimeScale(1);  // as leaving a level leaves it
    ASSERT_TRUE(engine->LoadSceneNow("Level1"));
    Frames(1);
    EXPECT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Level1Test, LosingTheFocusInAKillsSlowMotionPausesAndTheSlowedTimeWaitsWithTheGame) {
    KillSlowly();
    InputSystem::SetFocused(false);
    EXPECT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    Seconds(3);  // the slowed time does not run out behind the pause
    EXPECT_EQ(Time::timeScale(), 0);
    // The slowed step is kept through the pause: 0.02 s times 0.2.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    InputSystem::SetFocused(true);
    ASSERT_TRUE(Click("LevelPanels/PauseMenuUI/ResumeButton"));
    Seconds(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(Level1Test, LosingTheFocusAfterTheWinOrOverAFrozenPanelChangesNothing) {
    hero->PlayerDead();
    Seconds(2.1f);
    ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    InputSystem::SetFocused(false);
    EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_TRUE(Hero::Dead);
    // Given back before the reload, since a level opened without the focus starts paused.
    InputSystem::SetFocused(true);

    Time::SetTimeScale(1);
    ASSERT_TRUE(engine->LoadSceneNow("Level1"));
    Frames(1);
    // Looked up again because the fixture's pointer belongs to the scene just replaced.
    Obj("GirlCage/Girl").GetComponent<GirlScript>()->Winning();
    Hero::winning = true;
    InputSystem::SetFocused(false);
    EXPECT_FALSE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 1);
}
