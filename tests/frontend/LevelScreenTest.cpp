/*
 * Drives the level selection scene, and the loading scene behind it, by clicks and stepped frames,
 * then checks what is shown, played and stored. A test writes its save and sets any static flag
 * first, then calls Load, so that the scene comes up with those values, and runs a frame before it
 * looks. MakeSave takes lives, unlocked level and rating in that order. Flags such as
 * StartScript::RatePanelEnabled and EndingScreen::Due are static, so they carry over from one Load
 * to the next within a test.
 */
#include <cmath>

#include "FrontendHarness.hpp"
#include "frontend/LevelController.hpp"
#include "platform/ui/RectSpace.hpp"

namespace {
const char* const kPages[] = {"Canvas/Pages/Object1", "Canvas/Pages/Object2", "Canvas/Pages/Object3"};
// Levels 1 to 4 sit on page 1, 5 to 8 on page 2 and the rest on page 3, so level 9 gives
// "Canvas/Pages/Object3/Level9".
std::string LevelPath(int level) {
    const int page = level <= 4 ? 1 : level <= 8 ? 2 : 3;
    return "Canvas/Pages/Object" + std::to_string(page) + "/Level" + std::to_string(level);
}
}  // namespace

class LevelScreenTest : public FrontendTest {
public:
    LevelController& controller() { return Get<LevelController>("LevelManager"); }
    // Which page's pivot lies nearest the centre slot.
    int CentredPage() {
        const Vector2 centre = RectSpace::Of(Obj("Canvas/Pages/CenterGameobject")).origin;
        int best = 0;
        float bestDistance = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const Vector2 d = RectSpace::Of(Obj(kPages[i])).origin - centre;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            if (distance < bestDistance) bestDistance = distance, best = i + 1;
        }
        // A nearest page that is still 5 units or more away counts as not arrived, and the result
        // is 0, which matches no page.
        return bestDistance < 5.0f ? best : 0;
    }
    // Pages count from 1 here as in CentredPage, while kPages counts from 0.
    float PageX(int page) { return RectSpace::Of(Obj(kPages[page - 1])).origin.x; }
};

TEST_F(LevelScreenTest, LevelButtonsUnlockUpToTheSavedLevelAndOnlyOpenOnesWearTheAccent) {
    struct Case {
        int unlockLevels;
        int unlockedUpTo;  // buttons Level1..this are interactable and wear the accent, the rest show their lock
        int wonUpTo;       // buttons Level1..this wear the won badge
    };
    // The badge trails the unlocked level by one: 5 opens Level1 to Level5 and marks Level1 to
    // Level4 as won. 0 still opens Level1, while 11 and -1 lie outside the range and open nothing.
    const Case cases[] = {{1, 1, 0}, {0, 1, 0}, {5, 5, 4}, {10, 10, 9}, {11, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockLevels);
        MakeSave(2, 1, 0);
        // Replaces the 1 that MakeSave stored. It has to come before Load, or the buttons would be
        // set up from the old value.
        Exec("UPDATE Levels SET UnlockLevels=" + std::to_string(c.unlockLevels));
        Load("levelScenes");
        Frames(1);
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(level);
            const bool unlocked = level <= c.unlockedUpTo;
            EXPECT_EQ(Get<Button>(LevelPath(level)).interactable, unlocked);
            EXPECT_EQ(Get<Image>(LevelPath(level) + "/Lock").enabled(), !unlocked);
            EXPECT_EQ(Get<Image>(LevelPath(level) + "/Accent").enabled(), unlocked);
            EXPECT_EQ(Get<Image>(LevelPath(level) + "/Play").enabled(), unlocked);
            EXPECT_EQ(Obj(LevelPath(level) + "/Won").activeSelf(), level <= c.wonUpTo);
        }
        // The out-of-range values must be handled without a log line too.
        EXPECT_TRUE(Log::Lines().empty());
    }
}

TEST_F(LevelScreenTest, ALockedLevelButtonDoesNotLeaveTheScreen) {
    MakeSave(2, 1, 0);
    Load("levelScenes");
    Frames(1);
    EXPECT_FALSE(Click(LevelPath(2)));
    // Longer than the 0.2 s a navigation button waits, so a scene change set off by the click
    // would have happened by now.
    Seconds(0.5f);
    EXPECT_EQ(SceneName(), "levelScenes");
    EXPECT_EQ(LevelSelection::ChooseLevel, "Level1");
}

TEST_F(LevelScreenTest, ArrowsBringTheNextPagesToTheCentreAndStopAtTheThird) {
    struct Case {
        const char* presses;  // R right, L left
        int centred;
    };
    // From page 1 either arrow leads on to page 2 and then 3, and the opposite arrow leads back.
    // "RRRLL" passes 2, 3, 3, 2 and ends at 1: the third R is not saved up, so the first L moves
    // at once.
    const Case cases[] = {{"", 1}, {"R", 2}, {"RR", 3}, {"RRR", 3}, {"L", 2}, {"LL", 3}, {"LLL", 3},
                          {"RRRL", 2}, {"RRRLL", 1}, {"LLR", 2}};
    MakeSave(2, 10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        Load("levelScenes");
        Frames(1);
        engine->GetSubsystem<AudioSystem>()->ClearEvents();
        for (const char* p = c.presses; *p; ++p) Click(*p == 'R' ? "Canvas/RightArrow" : "Canvas/LeftArrow");
        // A press at the last page still clicks: "RRR" moves twice but sounds three times.
        EXPECT_EQ(OneShots().size(), std::string(c.presses).size());
        for (const std::string& clip : OneShots()) EXPECT_EQ(clip, "ClickSoundLeftRight");
        // The presses came without a frame between them, so the whole glide happens here. Each
        // frame covers a fraction of what is left, which takes a while to come within the 5 units
        // CentredPage allows.
        Seconds(6);
        EXPECT_EQ(CentredPage(), c.centred);
    }
}

TEST_F(LevelScreenTest, PagesGlideAFractionOfTheWayEachFrameAndFreezeAtTimeScaleZero) {
    MakeSave(2, 10, 0);
    Load("levelScenes");
    Frames(1);
    // Measured before the click, because the expected step depends on the full distance: a page
    // 600 units from the centre would move 20 in its first frame.
    const float start = PageX(2);
    const float centre = RectSpace::Of(Obj("Canvas/Pages/CenterGameobject")).origin.x;
    Click("Canvas/RightArrow");
    Frames(1);
    // One frame closes 2 x (1/60) of the distance.
    EXPECT_NEAR(PageX(2), start + (centre - start) * (2.0f / 60.0f), 0.5f);
    Time::SetTimeScale(0);
    const float frozen = PageX(2);
    // Frames still run at time scale 0, but scaled time stands still, so a step based on it has no
    // length.
    Frames(30);
    EXPECT_FLOAT_EQ(PageX(2), frozen);
    Time::SetTimeScale(1);
    Frames(30);
    // Page 2 comes towards the centre from smaller x, so a larger x means that the glide went on.
    EXPECT_GT(PageX(2), frozen);
}

TEST_F(LevelScreenTest, TheRatingRequestShowsOnlyUnratedAfterAWonLevel) {
    struct Case {
        int rated;
        int ratePanelEnabled;
        bool shown;
    };
    const Case cases[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        // Packs both inputs into one number: rated 1 with the flag at 0 is traced as 10.
        SCOPED_TRACE(c.rated * 10 + c.ratePanelEnabled);
        MakeSave(2, 1, c.rated);
        StartScript::RatePanelEnabled = c.ratePanelEnabled;
        Load("levelScenes");
        Frames(1);
        EXPECT_EQ(Shown("Canvas/RatePanel"), c.shown);
    }
}

TEST_F(LevelScreenTest, RateNowRecordsTheRatingOpensTheStoreAndNeverAsksAgain) {
    MakeSave(2, 1, 0);
    StartScript::RatePanelEnabled = 1;
    Load("levelScenes");
    Frames(1);
    ASSERT_TRUE(Click("Canvas/RatePanel/Card/RateNowButton"));
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
    // SQLite keeps a type with each value, so this also catches a 1 written as text, which would
    // read "text:1".
    EXPECT_EQ(Stored("SELECT typeof(Rated) || ':' || Rated FROM RatingController WHERE id=1"), "integer:1");
    EXPECT_NE(Application::lastOpenedUrl().find("quillmarsh.game"), std::string::npos);
    Load("levelScenes");
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
}

TEST_F(LevelScreenTest, RateLaterHidesTheRequestUntilTheNextWinAndTheFlagOutlivesScenes) {
    MakeSave(2, 1, 0);
    StartScript::RatePanelEnabled = 1;
    Load("levelScenes");
    Frames(1);
    // Back to the start screen and in again: the flag is kept, so the request shows again.
    Load("StartScreen");
    Frames(1);
    Load("levelScenes");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/RatePanel"));
    Click("Canvas/RatePanel/Card/RateLaterButton");
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
    EXPECT_EQ(StartScript::RatePanelEnabled, 0);
    Load("levelScenes");
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/RatePanel"));
    // Later clears the flag but leaves the rating at 0, so the request can return once a win sets
    // the flag again.
    EXPECT_EQ(Stored("SELECT Rated FROM RatingController"), "0");
}

TEST_F(LevelScreenTest, TheLivesLabelShowsTheSavedLivesAndOneMoreAfterAVideo) {
    MakeSave(3, 1, 0);
    Load("levelScenes");
    Frames(1);
    EXPECT_EQ(Get<Text>("Canvas/LivesCard/LifeText").text, "Lifes :3");
    EXPECT_FALSE(Shown("Canvas/CongratsUI"));
    controller().AddLifes(1);  // what the advert controller calls when a video was watched
    // Label, save and panel are checked with no frame in between, so AddLifes has to update them
    // before it returns.
    EXPECT_EQ(Get<Text>("Canvas/LivesCard/LifeText").text, "Lifes :4");
    EXPECT_EQ(Stored("SELECT typeof(Lifecount) || ':' || Lifecount FROM Lifes WHERE id=1"), "integer:4");
    EXPECT_TRUE(Shown("Canvas/CongratsUI"));
    Click("Canvas/CongratsUI/Card/OkButton");
    EXPECT_FALSE(Shown("Canvas/CongratsUI"));
}

TEST_F(LevelScreenTest, TheVideoButtonWithoutNetworkShowsTheNoConnectionPanel) {
    struct Case {
        NetworkReachability reach;
        bool panel;
    };
    const Case cases[] = {{NetworkReachability::NotReachable, true},
                          {NetworkReachability::ReachableViaCarrierDataNetwork, false},
                          {NetworkReachability::ReachableViaLocalAreaNetwork, false}};
    // One save serves the three cases, so a life wrongly given in one would also show in the next.
    MakeSave(2, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reach));
        Application::ForceReachability(c.reach);
        Load("levelScenes");
        Frames(1);
        Click("Canvas/LifeVideoButton");
        EXPECT_EQ(Shown("Canvas/LoadInternetFaildUI"), c.panel);
        EXPECT_EQ(Stored("SELECT Lifecount FROM Lifes"), "2");  // no life without a watched video
    }
    Click("Canvas/LoadInternetFaildUI/Card/OkButton");
    EXPECT_FALSE(Shown("Canvas/LoadInternetFaildUI"));
}

TEST_F(LevelScreenTest, BackKeepsTheChosenLevelAndReturnsToTheStartScreen) {
    MakeSave(2, 5, 0);
    Load("levelScenes");
    Frames(1);
    Click(LevelPath(3));
    EXPECT_EQ(LevelSelection::ChooseLevel, "Level3");
    Seconds(0.25f);
    ASSERT_EQ(SceneName(), "LoadScene");
    Load("levelScenes");
    Frames(1);
    Click("Canvas/BackButton");
    // Only a level button sets the choice; loading the scene again and going back leave it alone.
    EXPECT_EQ(LevelSelection::ChooseLevel, "Level3");
    Seconds(0.25f);
    EXPECT_EQ(SceneName(), "StartScreen");
}

TEST_F(FrontendTest, TheLoadingScreenRequestsTheChosenLevelOnceOnItsSix99thFrame) {
    LevelSelection::ChooseLevel = "Level7";
    std::vector<int64_t> requests;
    // The level cannot be built here, so the loading screen stays and could ask again.
    engine->SetSceneLoader([&requests](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
        // Other names go to the real loader, so LoadScene itself still loads.
        if (name != "Level7") return SceneLoader::Load(name, error);
        requests.push_back(Time::frameCount());
        error = "no Level7 in this test";
        return nullptr;
    });
    Load("LoadScene");
    const int64_t before = Time::frameCount();
    Frames(1);
    EXPECT_FALSE(Get<Text>("Canvas/GetReady").enabled());
    // The bar's scale is one more than the frames run: 2 after the first, 699 after 698.
    EXPECT_FLOAT_EQ(Obj("Canvas/LoadBar").transform().localScale().x, 2);
    Frames(697);
    EXPECT_FALSE(Get<Text>("Canvas/GetReady").enabled());
    EXPECT_FLOAT_EQ(Obj("Canvas/LoadBar").transform().localScale().x, 699);
    EXPECT_TRUE(requests.empty());
    // This is frame 699. It makes the request, and the bar stays at 699 instead of growing to 700.
    Frames(1);
    EXPECT_EQ(requests, std::vector<int64_t>{before + 699});
    EXPECT_TRUE(Get<Text>("Canvas/GetReady").enabled());
    // The failed load leaves the scene running, so a request made on each later frame would show
    // up in the count.
    Frames(120);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_FLOAT_EQ(Obj("Canvas/LoadBar").transform().localScale().x, 699);
    EXPECT_EQ(SceneName(), "LoadScene");
}

TEST_F(LevelScreenTest, TheEndingShowsOnceAfterTheLastLevelsWinAndATapOrTimeLeavesTheLevelSelection) {
    MakeSave(2, 10, 0);
    Load("levelScenes");
    Frames(1);
    EXPECT_FALSE(Shown("Ending")) << "no win, no ending";

    EndingScreen::Due = true;
    Load("levelScenes");
    Frames(1);
    ASSERT_TRUE(Shown("Ending"));
    EXPECT_FALSE(EndingScreen::Due) << "spent as it shows";
    EXPECT_TRUE(Click("Ending/Tap"));
    EXPECT_FALSE(Shown("Ending"));
    EXPECT_TRUE(Click(LevelPath(3))) << "the level selection under it works";

    // The first showing used up the flag, so it must be set again before this Load.
    EndingScreen::Due = true;
    Load("levelScenes");
    // kShown is in seconds and a frame is 1/60 s. The two extra frames cover the fraction lost in
    // the cast and the frame on which the screen closes.
    Frames(static_cast<int>(EndingScreen::kShown * 60) + 2);
    EXPECT_FALSE(Shown("Ending")) << "it gives way by itself";
    Load("levelScenes");
    Frames(1);
    EXPECT_FALSE(Shown("Ending"));
}
