/*
 * Checks what a win in the first level sets off, from the stored unlock to the scene change behind
 * the winning panel. Most tests call Winning on the girl directly, then read the outcome from the
 * cameras, the clock, the recorded audio events, the animators and the save. The hero's walk to
 * her is a separate second step, started through the static Hero::winning, which a test sets by
 * hand. The last test makes no Winning call and covers her volumes before a win.
 */
#include "Level1Fixture.hpp"

// The rows share one girl and one level, so Winning has to give the right result when called
// repeatedly. With 3 stored, playing Level3 gives 4; with 4 stored, the same level leaves 4.
TEST_F(Level1Test, WinningUnlocksTheNextLevelOnlyFromTheHighestUnlockedOneAndNeverPastTen) {
    struct Case {
        int unlocked;
        const char* played;
        int stored;
        bool logged;
    };
    const Case cases[] = {
        {1, "Level1", 2, false},
        {3, "Level3", 4, false},
        {4, "Level3", 4, false},   // a replay below the highest unlocked level
        {9, "Level9", 10, false},
        {10, "Level10", 10, false},
        {10, "Nowhere", 10, false}, // at 10 the level name is never read
        {12, "Level12", 12, false},
        {2, "LevelTwo", 2, true},   // no number in the name
        {2, "", 2, true},           // started without a chosen level
    };
    for (const Case& c : cases) {
        SetSave(3, c.unlocked);
        LevelSelection::ChooseLevel = c.played;
        // Counting from here keeps messages logged by earlier rows out of this row's result.
        const size_t before = Log::Lines().size();
        girl->Winning();
        EXPECT_EQ(StoredLevels(), c.stored) << c.unlocked << " " << c.played;
        EXPECT_EQ(Log::Lines().size() > before, c.logged) << c.unlocked << " " << c.played;
    }
}

TEST_F(Level1Test, TheWinSwitchesToTheWinCameraStopsTheClockAndPlaysTheWinningTune) {
    Seconds(1);
    // Switched on by hand, so that finding it off afterwards shows the win did it.
    countdown->AlertText->SetEnabled(true);
    girl->Winning();
    EXPECT_TRUE(CameraOn("GirlCage/WinCamera"));
    EXPECT_FALSE(CameraOn("MainCamera"));
    EXPECT_FALSE(CameraOn("GirlCage/GirlCamera"));
    EXPECT_FALSE(countdown->AlertText->enabled());
    // The level music (its bed and two layers) stops, then the winning tune plays once on the same source.
    std::vector<std::string> music;
    for (const AudioEvent& e : engine->GetSubsystem<AudioSystem>()->events())
        if (e.source == "LevelPanels/LevelMusic") music.push_back(e.action + " " + e.clip);
    EXPECT_EQ(music, (std::vector<std::string>{"play LevelMusic", "play LevelMusicTune", "play LevelMusicBells",
                                                 "stop LevelMusic", "oneshot WinningMusic"}));

    const std::string frozen = TimeText();
    countdown->DurTime = 0.01f;  // whatever is left, the clock never reaches time-up
    Seconds(2);
    EXPECT_EQ(TimeText(), frozen);
    EXPECT_FALSE(lose->LoseBrute->activeSelf());
}

TEST_F(Level1Test, AfterTheWinTheGirlFacesTheHeroAndGreetsHimOnceHeIsCloseEnough) {
    Animator& girlAnim = *Obj("GirlCage/Girl").GetComponent<Animator>();
    girl->Winning();
    const Vector3 at = girl->transform().position();
    hero->transform().SetPosition(at + Vector3(3, 0, 0));
    Frames(1);
    EXPECT_TRUE(girlAnim.GetBool("idle"));
    EXPECT_FALSE(girlAnim.GetBool("Kiss"));
    EXPECT_NEAR(girl->transform().eulerAngles().y, 90, 0.5f);
    EXPECT_NEAR(girl->transform().eulerAngles().x, 0, 0.01f);

    // He is now on her other side, so the yaw goes from 90 to 270 and shows that she keeps turning
    // after him. The distance sits on the limit, so 1.2 itself has to count as close.
    hero->transform().SetPosition(Vector3(at.x - 1.2f, at.y, at.z));  // exactly 1.2 away
    Frames(1);
    EXPECT_TRUE(girlAnim.GetBool("Kiss"));
    EXPECT_NEAR(girl->transform().eulerAngles().y, 270, 0.5f);
}

TEST_F(Level1Test, TheHeroWalkingToTheGirlOpensTheWinningPanelAtFullSpeedAndNextLeadsToTheLevelSelection) {
    girl->Winning();
    Hero::winning = true;
    Frames(1);
    EXPECT_TRUE(Shown("LevelPanels/WinningUI"));
    EXPECT_EQ(Time::timeScale(), 1);
    const Vector3 from = hero->transform().position();
    Seconds(1);
    EXPECT_GT(Distance(from, hero->transform().position()), 2.5f);  // he walks behind the panel

    ASSERT_TRUE(Click("LevelPanels/WinningUI/NextButton"));
    EXPECT_EQ(StartScript::RatePanelEnabled, 1);
    Frames(1);
    EXPECT_EQ(engine->scene()->name(), "levelScenes");
    // This test sets no save, so the 2 depends on the save and chosen level the fixture starts
    // with.
    EXPECT_EQ(StoredLevels(), 2);
}

TEST_F(Level1Test, TheHeroNearTheGirlRaisesHisGuardButOnlyTheBruteStartsTheCutScene) {
    Animator& girlAnim = *Obj("GirlCage/Girl").GetComponent<Animator>();
    const Vector3 at = girl->transform().position();
    hero->transform().SetPosition(at + Vector3(0.5f, 0, 0));  // inside both of her volumes
    Frames(2);
    EXPECT_TRUE(hero->anim->GetBool("alert"));
    EXPECT_FALSE(girlAnim.GetBool("Lose"));
    hero->transform().SetPosition(at + Vector3(0, 0, -8));
    Frames(2);
    EXPECT_FALSE(hero->anim->GetBool("alert"));
}
