/*
 * Runs the first level's countdown from the greeting banner to the time-up panel, stepping frames
 * and reading what the player would see. A step that finds DurTime below zero sets the static
 * TimeScript::Timeout and starts the cut-scene with the girl. The panel follows three seconds
 * later and freezes the game. ReChance undoes all of this, while Resume sets time going again.
 */
#include "Level1Fixture.hpp"

TEST_F(Level1Test, TheStartBannerGreetsForThreeSecondsOfGameTimeAndWaitsWhilePaused) {
    Text& alert = *countdown->AlertText;
    Image& backing = *countdown->AlertImage;
    EXPECT_TRUE(alert.enabled());
    EXPECT_TRUE(backing.enabled());
    EXPECT_EQ(alert.text, "countdown Start , Quickly Save the girl..");
    Seconds(1.5f);
    panels->Pause();
    Seconds(5);  // a paused game holds the banner
    EXPECT_TRUE(alert.enabled());
    panels->Resume();
    // 1.5 and 1.4 make 2.9 seconds of running time, just short of the banner's three; the next 0.2
    // carries it past. The paused five do not count.
    Seconds(1.4f);
    EXPECT_TRUE(alert.enabled());
    Seconds(0.2f);
    EXPECT_FALSE(alert.enabled());
    EXPECT_FALSE(backing.enabled());
}

TEST_F(Level1Test, TheDisplayShowsTheWholeSecondsLeftAndNeverANegativeNumber) {
    struct Case {
        float before;  // DurTime just before one frame step
        const char* shown;
        bool timedOut;
    };
    // The step is taken off before the text is made, and fractions are cut, not rounded: 59.99
    // plus one frame is shown as 59.
    const Case cases[] = {
        {59.99f + kFrame, "countdown : 59", false},
        {60.0f + 2 * kFrame, "countdown : 60", false},
        {0.5f, "countdown : 0", false},
        {0.0f, "countdown : 0", false},    // exactly 0 still counts down once
        {-0.5f, "countdown : 0", true},    // below 0: time is up on this step
    };
    for (const Case& c : cases) {
        // The flag is static and outlives a case, so each one starts with it down.
        TimeScript::Timeout = false;
        countdown->DurTime = c.before;
        Frames(1);
        EXPECT_EQ(TimeText(), c.shown) << c.before;
        EXPECT_EQ(TimeScript::Timeout, c.timedOut) << c.before;
    }
}

TEST_F(Level1Test, TimeIsUpOnTheStepAfterTheClockFallsBelowZeroAndItsPanelOpensThreeSecondsLater) {
    // A thousandth short of two steps: the first leaves kFrame - 0.001, the second -0.001.
    countdown->DurTime = 2 * kFrame - 0.001f;
    Frames(2);
    EXPECT_LT(countdown->DurTime, 0);  // fell below 0 on this step...
    EXPECT_FALSE(TimeScript::Timeout);
    EXPECT_EQ(TimeText(), "countdown : 0");
    EXPECT_FALSE(lose->LoseBrute->activeSelf());

    Frames(1);  // ...and is found spent on the next
    EXPECT_TRUE(TimeScript::Timeout);
    EXPECT_EQ(countdown->DurTime, 0);
    EXPECT_TRUE(lose->LoseBrute->activeSelf());
    EXPECT_TRUE(CameraOn("GirlCage/GirlCamera"));
    EXPECT_FALSE(CameraOn("MainCamera"));

    Seconds(2.9f);
    EXPECT_FALSE(Shown("LevelPanels/TimeUPUI"));
    EXPECT_EQ(Time::timeScale(), 1);
    Seconds(0.2f);
    EXPECT_TRUE(Shown("LevelPanels/TimeUPUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(countdown->DurTime, 0);
}

TEST_F(Level1Test, ALevelStartingBelowZeroTimesOutOnItsFirstFrameStep) {
    LevelSelection::ChooseLevel = "Level1";
    ASSERT_TRUE(engine->LoadSceneNow("Level1"));
    // The clock is looked up again because the fixture's pointer was taken before this load.
    TimeScript* fresh = Obj("LevelPanels/Countdown").GetComponent<TimeScript>();
    // The value alone decides, not a crossing from above zero, so no earlier step is needed.
    fresh->DurTime = -1;
    Frames(1);
    EXPECT_TRUE(TimeScript::Timeout);
    EXPECT_TRUE(Obj("GirlCage/Losebrute").activeSelf());
}

TEST_F(Level1Test, TheBruteReachesTheGirlAndBothPlayTheCutSceneUntilThePanelFreezesIt) {
    RunOutOfTime();
    // One second lies well inside the three before the panel stops time, so both animators are
    // still moving.
    Seconds(1);
    Animator& girlAnim = *Obj("GirlCage/Girl").GetComponent<Animator>();
    EXPECT_TRUE(girlAnim.GetBool("Lose"));
    EXPECT_TRUE(lose->LoseBruteAnim->GetBool("Lose"));
    EXPECT_EQ(girlAnim.currentStateName(), "Lose");
    EXPECT_EQ(lose->LoseBruteAnim->currentStateName(), "Lose");
    // The spurt restarts on every step of contact, 0.2 s after it.
    EXPECT_TRUE(lose->GirlBlood->isPlaying());
}

TEST_F(Level1Test, AnotherChanceRevertsTheCutSceneAndRestartsTheClockFromAFreshMinute) {
    RunOutOfTime();
    Seconds(3.1f);
    ASSERT_TRUE(Shown("LevelPanels/TimeUPUI"));
    Animator& girlAnim = *Obj("GirlCage/Girl").GetComponent<Animator>();

    // ReChance refills the clock and puts the scene back; the panel had stopped time, so Resume
    // must follow before anything counts down.
    countdown->ReChance();
    panels->Resume();
    EXPECT_FALSE(lose->LoseBrute->activeSelf());
    EXPECT_TRUE(CameraOn("MainCamera"));
    EXPECT_FALSE(CameraOn("GirlCage/GirlCamera"));
    EXPECT_FALSE(girlAnim.GetBool("Lose"));
    // Switched off at the girl, the brute has not walked away: his own "Lose" stays.
    Frames(2);
    EXPECT_TRUE(lose->LoseBruteAnim->GetBool("Lose"));
    EXPECT_EQ(TimeText(), "countdown : 59");
    // Two frames and two seconds off 60 leave a little under 58, shown as 57.
    Seconds(2);
    EXPECT_EQ(TimeText(), "countdown : 57");

    RunOutOfTime();  // a second time-up plays the cut-scene again
    EXPECT_TRUE(lose->LoseBrute->activeSelf());
    EXPECT_TRUE(CameraOn("GirlCage/GirlCamera"));
}

TEST_F(Level1Test, AddminGivesExactlyAFreshMinuteWhateverWasLeft) {
    for (float left : {5.0f, 100.0f}) {
        // The minute replaces what was left: 5 becomes 60, not 65, and 100 drops to 60.
        countdown->DurTime = left;
        countdown->Addmin();
        EXPECT_EQ(countdown->DurTime, 60.0f);
    }
}
