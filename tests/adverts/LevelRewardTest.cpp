// A rewarded video asked for from the real Level1's death and time-up panels.
#include "adverts/Adscript.hpp"
#include "adverts/vantixAdscript.hpp"
#include "level/Level1Fixture.hpp"
#include "platform/app/HouseAdvertService.hpp"
#include "platform/ui/AdvertSystem.hpp"

class LevelRewardTest : public Level1Test {
public:
    HouseAdvertService& ads() { return *engine->GetSubsystem<AdvertSystem>()->house(); }
    // Watches the whole video the panel's button asks for; game time stays frozen meanwhile.
    void WatchFrom(const std::string& videoButton) {
        // The ASSERTs leave only this helper, so the calling test goes on after a failure.
        ASSERT_TRUE(Click(videoButton));
        Frames(1);
        ASSERT_TRUE(ads().videoPlaying());
        EXPECT_EQ(vantixAdscript::SceneName, "Levels");
        // The level is frozen, yet the video ends within the 15.1 s below, so its clock cannot
        // depend on game time.
        EXPECT_EQ(Time::timeScale(), 0);
        Seconds(15.1f);
        ASSERT_FALSE(ads().videoPlaying());
    }
};

TEST_F(LevelRewardTest, AWatchedVideoOnTheDeathPanelRevivesTheHeroWithoutSpendingALife) {
    // With no lives in the save the hero could not pay for a revival, and the 0 checked at the end
    // shows that the video neither spent nor added one.
    SetSave(0, 1);
    Seconds(1.0f);  // the level's video loads
    hero->PlayerDead();
    Seconds(2.1f);
    ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    WatchFrom("LevelPanels/GameLoseUI/VideoButton");
    EXPECT_TRUE(Shown("LevelPanels/CongratsUI"));
    // Watching alone does not revive. The hero stays dead behind the panel until its OK button is
    // clicked.
    EXPECT_TRUE(Hero::Dead);
    ASSERT_TRUE(Click("LevelPanels/CongratsUI/OKButton"));
    Frames(1);
    EXPECT_FALSE(Hero::Dead);
    EXPECT_FALSE(Shown("LevelPanels/GameLoseUI"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(StoredLifes(), 0);
}

TEST_F(LevelRewardTest, AWatchedVideoOnTheTimeUpPanelGivesAFreshMinute_ClosedEarlyItGivesNothing) {
    Seconds(1.0f);
    RunOutOfTime();
    Seconds(3.1f);
    ASSERT_TRUE(Shown("LevelPanels/TimeUPUI"));

    ASSERT_TRUE(Click("LevelPanels/TimeUPUI/VideoButton"));
    Seconds(4);
    ASSERT_TRUE(Click("AdvertVideo/Close"));
    // With the 4 s watched this is past the full 15 s, so a late reward would show. It also leaves
    // time for another video to load for the second attempt.
    Seconds(12);
    EXPECT_FALSE(Shown("LevelPanels/CongratsTimeGotUI"));
    EXPECT_TRUE(Shown("LevelPanels/TimeUPUI"));

    WatchFrom("LevelPanels/TimeUPUI/VideoButton");
    EXPECT_TRUE(Shown("LevelPanels/CongratsTimeGotUI"));
    ASSERT_TRUE(Click("LevelPanels/CongratsTimeGotUI/OKButton"));
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("LevelPanels/TimeUPUI"));
    // The tolerance allows for the frame that has already run since the clock restarted.
    EXPECT_NEAR(countdown->DurTime, 60.0f, 0.1f);
}

TEST_F(LevelRewardTest, TheSpareAdvertComponentKeepsOnlyTheNewestAndPaysLikeThePanels) {
    GameObject& holder = engine->scene()->CreateObject("SpareAdverts");
    Adscript& first = holder.AddComponent<Adscript>();
    first.panelscript = *panels;
    Frames(1);
    ASSERT_EQ(Adscript::AdInstance.get(), &first);
    Adscript& second = holder.AddComponent<Adscript>();
    second.panelscript = *panels;
    // The older component is removed during this frame, though both sit on the same object. The
    // object itself stays.
    Frames(1);
    EXPECT_EQ(Adscript::AdInstance.get(), &second);
    EXPECT_EQ(holder.GetComponents<Adscript>(), std::vector<Adscript*>{&second});

    // Neither call starts a video here, so the reward is tried by calling Rewarded() directly.
    second.ShowVideo();
    second.ShowRewardAd();
    Frames(1);
    EXPECT_FALSE(ads().videoPlaying());
    second.Rewarded();  // alive with time left: nothing
    EXPECT_FALSE(Shown("LevelPanels/CongratsUI"));
    EXPECT_FALSE(Shown("LevelPanels/CongratsTimeGotUI"));
    // Rewarded() looks at the hero's state when it is called: the same call that did nothing above
    // now opens the revival panel.
    Hero::Dead = true;
    second.Rewarded();
    EXPECT_TRUE(Shown("LevelPanels/CongratsUI"));
}
