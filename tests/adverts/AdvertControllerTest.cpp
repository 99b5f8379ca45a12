// The advert controller in the real front-end scenes, with the house service the game ships
// (its settings file: banner ready at once, a video ready after 1 s that runs 15 s).
#include "adverts/vantixAdscript.hpp"
#include "frontend/FrontendHarness.hpp"
#include "frontend/LevelController.hpp"
#include "platform/app/HouseAdvertService.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/AdvertSystem.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
const std::string kVideoButton = "Canvas/LifeVideoButton";

// Keeps the log lines that begin with the advert prefix, in order, so lines from other systems do
// not disturb a comparison. Banner and video events share that prefix, so a stray banner event
// would show up in a video test too.
std::vector<std::string> AdvertLines() {
    std::vector<std::string> out;
    for (const std::string& l : Log::Lines())
        if (l.rfind("[Vantix Ads] ", 0) == 0) out.push_back(l);
    return out;
}
}  // namespace

// Fixture over the running engine and a stored save. The accessors look their object up again at
// each call, so a test can load another scene and go on using them; controller() needs the
// component to be on the object named AdvertController.
class AdvertTest : public FrontendTest {
public:
    HouseAdvertService& ads() { return *engine->GetSubsystem<AdvertSystem>()->house(); }
    vantixAdscript& controller() { return Get<vantixAdscript>("AdvertController"); }
    // Reads the database row, not the label on screen, so a reward counts here once it has been
    // written.
    int Lives() { return std::stoi(Stored("SELECT Lifecount FROM Lifes WHERE id=1")); }
    // The level selection on a save with `lifes`, its video loaded.
    void LevelSelectionWithAVideo(int lifes) {
        // The wait of 1.1 s passes the 1 s a video takes to load. Clearing the log last leaves a
        // test with just the lines its own actions cause.
        MakeSave(lifes, 1, 1);
        Load("levelScenes");
        Seconds(1.1f);
        ASSERT_TRUE(ads().IsRewardedVideoReady());
        Log::Clear();
    }
};

TEST_F(AdvertTest, TheBannerGoesToTheTopOnlyForTheExactWordTOP) {
    MakeSave(2, 1, 1);
    Load("levelScenes");
    Frames(1);
    struct Case {
        const char* align;
        int bits;
        float anchorY;
    };
    // The match is exact: lower case, a trailing space and an empty word all give the same result
    // as "BOTTOM", with the strip anchored at 0 instead of 1.
    for (const Case& c : {Case{"TOP", 9, 1}, Case{"top", 33, 0}, Case{"Top ", 33, 0}, Case{"", 33, 0}, Case{"BOTTOM", 33, 0}}) {
        SCOPED_TRACE(c.align);
        controller().BannerAlign = c.align;
        controller().ShowBanner();
        Frames(1);
        EXPECT_EQ(ads().bannerAlign(), c.bits);
        EXPECT_EQ(Get<RectTransform>("AdvertBanner/Strip").anchorMin, (Vector2{0, c.anchorY}));
    }
}

TEST_F(AdvertTest, TheRulesPagesHideTheBannerThatOtherScenesShow) {
    MakeSave(2, 1, 1);
    struct Case {
        const char* scene;
        bool shown;
    };
    // Shown and hidden scenes alternate, so each rules page has a banner to take away and each
    // scene after one has to bring it back.
    for (const Case& c : {Case{"StartScreen", true}, Case{"GameRule1", false}, Case{"levelScenes", true},
                          Case{"GameRule2", false}, Case{"About", true}, Case{"GameRule3", false},
                          Case{"LoadScene", true}, Case{"GameRule4", false}}) {
        SCOPED_TRACE(c.scene);
        Load(c.scene);
        Frames(1);
        EXPECT_EQ(ads().bannerShown(), c.shown);
        EXPECT_EQ(engine->scene()->Find("AdvertBanner") != nullptr, c.shown);
        // The rules pages set the alignment all the same: the next banner shown takes it.
        EXPECT_EQ(ads().nextBannerAlign(), std::string(c.scene) == "levelScenes" ? 33 : 9);
    }
}

TEST_F(AdvertTest, EachWatchedVideoOnTheLevelSelectionAddsOneLifeToTheSave) {
    LevelSelectionWithAVideo(2);
    // The second round starts from the first one's result: lives go 2 to 3, then 3 to 4, which a
    // reward that wrote a fixed number would fail.
    for (int watched = 1; watched <= 2; ++watched) {
        SCOPED_TRACE(watched);
        ASSERT_TRUE(Click(kVideoButton));
        Frames(1);
        EXPECT_TRUE(ads().videoPlaying());
        EXPECT_TRUE(Shown("AdvertVideo/Close"));
        // The key under which the video was asked for; it decides whether a finished video pays,
        // as the test with other keys shows.
        EXPECT_EQ(vantixAdscript::SceneName, "LevelController");
        // Together with the single frame above this stops just short of the 15 s length; the 0.2 s
        // that follow carry the video over its end.
        Seconds(14.9f);
        EXPECT_EQ(Lives(), 2 + watched - 1);  // nothing before the end
        Seconds(0.2f);
        EXPECT_FALSE(ads().videoPlaying());
        EXPECT_EQ(engine->scene()->Find("AdvertVideo"), nullptr);
        EXPECT_EQ(Lives(), 2 + watched);
        // The label has to follow the save without the scene being loaded again.
        EXPECT_EQ(Get<Text>("Canvas/LivesCard/LifeText").text, "Lifes :" + std::to_string(2 + watched));
        EXPECT_TRUE(Shown("Canvas/CongratsUI"));
        ASSERT_TRUE(Click("Canvas/CongratsUI/Card/OkButton"));
        Seconds(1.1f);  // the next video loads
    }
    // The finish event comes before the close event, and a video that ends by itself produces both
    // without a tap on Close.
    const std::vector<std::string> oneVideo = {
        "[Vantix Ads] RewardVideoDelegate:AdEventShowSuccess\n",
        "[Vantix Ads] Reward video advertising has shown successful.",
        "[Vantix Ads] RewardVideoDelegate:AdEventFinish\n",
        "[Vantix Ads] Reward video advertising has been played finish, give rewards to the player.",
        "[Vantix Ads] RewardVideoDelegate:AdEventClose\n",
        "[Vantix Ads] Reward video advertising has been closed.",
    };
    // Two rounds must log exactly the same six lines twice, so neither the loading of the next
    // video nor the banner may add an advert line.
    std::vector<std::string> twoVideos = oneVideo;
    twoVideos.insert(twoVideos.end(), oneVideo.begin(), oneVideo.end());
    EXPECT_EQ(AdvertLines(), twoVideos);
}

TEST_F(AdvertTest, AVideoClosedEarlyGivesNothingAndSoundsRestOnlyWhileItPlays) {
    LevelSelectionWithAVideo(2);
    AudioSystem& audio = *engine->GetSubsystem<AudioSystem>();
    ASSERT_TRUE(Click(kVideoButton));
    Frames(1);
    EXPECT_TRUE(audio.paused());
    Seconds(5);
    ASSERT_TRUE(Click("AdvertVideo/Close"));
    Frames(1);
    EXPECT_FALSE(audio.paused());
    EXPECT_FALSE(ads().videoPlaying());
    // 5 s watched plus 12 s more passes the 15 s mark, so a reward still timed to the video's full
    // length would have been paid by now.
    Seconds(12);
    EXPECT_EQ(Lives(), 2);
    EXPECT_FALSE(Shown("Canvas/CongratsUI"));
    // No finish event appears between showing and closing; that missing event is what separates an
    // early close from a watched video.
    EXPECT_EQ(AdvertLines(), (std::vector<std::string>{
                                 "[Vantix Ads] RewardVideoDelegate:AdEventShowSuccess\n",
                                 "[Vantix Ads] Reward video advertising has shown successful.",
                                 "[Vantix Ads] RewardVideoDelegate:AdEventClose\n",
                                 "[Vantix Ads] Reward video advertising has been closed.",
                             }));
}

TEST_F(AdvertTest, WithoutANetworkOrAReadyVideoTheButtonShowsNoVideo) {
    MakeSave(2, 1, 1);
    Load("levelScenes");
    Frames(1);
    // Click succeeds because the button itself takes the tap; one frame after loading, the video's
    // 1 s is not yet over.
    ASSERT_TRUE(Click(kVideoButton));  // the video is still loading: dropped without a word
    Frames(1);
    EXPECT_FALSE(ads().videoPlaying());
    // Lets the video become ready first, so the second tap can be turned down for the missing
    // network alone.
    Seconds(1.1f);
    Application::ForceReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(Click(kVideoButton));
    Frames(1);
    EXPECT_FALSE(ads().videoPlaying());
    EXPECT_TRUE(Shown("Canvas/LoadInternetFaildUI"));
    // The log was not cleared after the scene loaded, so this also says that a video becoming
    // ready writes no advert line.
    EXPECT_TRUE(AdvertLines().empty());
}

TEST_F(AdvertTest, AFinishedVideoForAnotherKeyOnlyLogs) {
    LevelSelectionWithAVideo(2);
    // Calls the controller directly, since the button on this screen asks with its own key,
    // "LevelController".
    controller().ShowRewardAd("Levels");  // a level's key: this screen has no panels to pay
    Seconds(15.1f);
    EXPECT_FALSE(ads().videoPlaying());
    EXPECT_EQ(Lives(), 2);
    EXPECT_FALSE(Shown("Canvas/CongratsUI"));
    // The key is compared letter for letter: "levelcontroller" differs from the paying key just in
    // case and still earns nothing.
    for (const char* key : {"levelcontroller", "", "Other"}) {
        SCOPED_TRACE(key);
        Log::Clear();
        // Sets the shared key by hand and then delivers the finish event directly, which tests the
        // payment rule without playing 15 s of video for each key.
        vantixAdscript::SceneName = key;
        controller().RewardVideoDelegate(AdEventFinish, "");
        EXPECT_EQ(Lives(), 2);
        // The line about giving rewards is logged even when nothing is paid, so it is no proof of
        // a payment.
        EXPECT_EQ(AdvertLines(),
                  (std::vector<std::string>{
                      "[Vantix Ads] RewardVideoDelegate:AdEventFinish\n",
                      "[Vantix Ads] Reward video advertising has been played finish, give rewards to the player."}));
    }
}

TEST_F(AdvertTest, EveryEventIsLoggedLetterForLetter) {
    MakeSave(2, 1, 1);
    Load("levelScenes");
    Frames(1);
    struct Case {
        int code;
        const char* error;
        std::vector<std::string> video, banner;
    };
    // Each row sends one code to both handlers. The error text follows the newline of the first
    // line, and code 5 repeats it in the second line; a code without a name, such as 42, is
    // printed as its number.
    const Case cases[] = {
        {0, "", {"[Vantix Ads] RewardVideoDelegate:AdEventClose\n", "[Vantix Ads] Reward video advertising has been closed."},
         {"[Vantix Ads] BannerdDelegate:AdEventClose\n", "[Vantix Ads] Banner advertising has been closed."}},
        {2, "", {"[Vantix Ads] RewardVideoDelegate:AdEventClick\n", "[Vantix Ads] Reward video advertising has been clicked."},
         {"[Vantix Ads] BannerdDelegate:AdEventClick\n", "[Vantix Ads] Banner advertising has been clicked."}},
        {4, "", {"[Vantix Ads] RewardVideoDelegate:AdEventShowSuccess\n", "[Vantix Ads] Reward video advertising has shown successful."},
         {"[Vantix Ads] BannerdDelegate:AdEventShowSuccess\n", "[Vantix Ads] Banner advertising has been shown."}},
        {5, "no fill",
         {"[Vantix Ads] RewardVideoDelegate:AdEventShowFail\nno fill",
          "[Vantix Ads] Reward video advertising show failed, the error message:no fill"},
         {"[Vantix Ads] BannerdDelegate:AdEventShowFail\nno fill",
          "[Vantix Ads] Banner advertising show failed, the error message:no fill"}},
        // The rest print only their first line.
        {3, "", {"[Vantix Ads] RewardVideoDelegate:AdEventLoaded\n"}, {"[Vantix Ads] BannerdDelegate:AdEventLoaded\n"}},
        {6, "", {"[Vantix Ads] RewardVideoDelegate:AdEventPurchase\n"}, {"[Vantix Ads] BannerdDelegate:AdEventPurchase\n"}},
        {-1, "timed out", {"[Vantix Ads] RewardVideoDelegate:AdEventLoadFail\ntimed out"},
         {"[Vantix Ads] BannerdDelegate:AdEventLoadFail\ntimed out"}},
        {42, "", {"[Vantix Ads] RewardVideoDelegate:42\n"}, {"[Vantix Ads] BannerdDelegate:42\n"}},
        {1, "", {}, {"[Vantix Ads] BannerdDelegate:AdEventFinish\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // An empty list means the video handler is not called, not that it should stay silent.
        // That is the row for code 1, the finish event, which the tests above cover for videos.
        if (!c.video.empty()) {
            Log::Clear();
            controller().RewardVideoDelegate(c.code, c.error);
            // Compares the whole log, not just the advert lines, so the handler may write nothing
            // else; hence the clearing before each call.
            EXPECT_EQ(Log::Lines(), c.video);
        }
        Log::Clear();
        vantixAdscript::BannerdDelegate(c.code, c.error);
        EXPECT_EQ(Log::Lines(), c.banner);
    }
    // None of the codes sent to the video handler pays, and a finish event for the banner does not
    // pay either.
    EXPECT_EQ(Lives(), 2);
}

TEST_F(AdvertTest, AHugeErrorTextFromTheServiceReachesTheLogOnlyAsItsStart) {
    MakeSave(2, 1, 1);
    Load("levelScenes");
    Frames(1);
    Log::Clear();
    // 10 << 20 is 10 * 1048576 = 10485760 characters, the size the shortened text must still
    // report.
    const std::string huge(10 << 20, 'e');
    controller().RewardVideoDelegate(AdEventShowFail, huge);
    vantixAdscript::BannerdDelegate(AdEventShowFail, huge);
    // Two handlers with two lines each; both lines of a failed show carry the error text, so each
    // of the four has to be shortened.
    ASSERT_EQ(AdvertLines().size(), 4u);
    for (const std::string& line : AdvertLines()) {
        EXPECT_LT(line.size(), 400u);
        // On failure just the first 100 characters are printed, so an unshortened line does not
        // flood the test output.
        EXPECT_NE(line.find("eeee... (10485760 bytes)"), std::string::npos) << line.substr(0, 100);
    }
}

TEST_F(AdvertTest, ASecondControllerTakesOverAndTheFirstLosesOnlyItsComponent) {
    MakeSave(2, 1, 1);
    Load("levelScenes");
    Frames(1);
    // Kept for comparing addresses while the first component is still alive; it is not used after
    // the takeover.
    vantixAdscript* first = &controller();
    ASSERT_EQ(vantixAdscript::AdInstance.get(), first);
    GameObject& other = engine->scene()->CreateObject("SecondController");
    vantixAdscript& second = other.AddComponent<vantixAdscript>();
    // A component added in code has none of the references a scene file would fill in, so the
    // object it pays through is set here.
    second.levelController = Obj("LevelManager");
    // The takeover happens as the component is added, while the removal of the first one is
    // checked a frame later.
    EXPECT_EQ(vantixAdscript::AdInstance.get(), &second);
    Frames(1);
    EXPECT_NE(engine->scene()->Find("AdvertController"), nullptr);
    EXPECT_EQ(Obj("AdvertController").GetComponent<vantixAdscript>(), nullptr);
    EXPECT_EQ(vantixAdscript::AdInstance.get(), &second);

    // The newest controller's handler is the one the video pays through.
    Seconds(1.1f);
    ASSERT_TRUE(Click(kVideoButton));
    Seconds(15.1f);
    // 2 + 1: the video pays once, although two controllers have been in the scene.
    EXPECT_EQ(Lives(), 3);
}

TEST_F(AdvertTest, TheVideoCoversTheScreen_TheBannerTakesTaps_AndNeitherRunsWhileTheGameIsAway) {
    LevelSelectionWithAVideo(2);
    ASSERT_TRUE(Click("AdvertBanner/Strip"));
    Frames(1);
    EXPECT_EQ(AdvertLines(), (std::vector<std::string>{"[Vantix Ads] BannerdDelegate:AdEventClick\n",
                                                        "[Vantix Ads] Banner advertising has been clicked."}));

    ASSERT_TRUE(Click(kVideoButton));
    Frames(1);
    // A finger on the level button under the video reaches the video, not the level.
    const Vector2 level1 = RectSpace::Of(Obj("Canvas/Pages/Object1/Level1")).screenRect().center();
    // Press and release fall in separate frames, as with a real finger, at the centre of the level
    // button in screen coordinates. The second that follows gives a wrongly started level time to
    // replace the scene.
    Input::InjectTouch(0, TouchPhase::Began, level1);
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, level1);
    Seconds(1);
    EXPECT_EQ(SceneName(), "levelScenes");

    InputSystem::SetFocused(false);
    // 20 s is longer than the whole video, so it can still be playing afterwards only if its clock
    // stood still without focus.
    Seconds(20);
    EXPECT_TRUE(ads().videoPlaying());
    InputSystem::SetFocused(true);
    // About 1 s had played before focus was lost, so 14.5 s more brings the total to roughly 15.5
    // s, past the end, and the reward is paid as usual.
    Seconds(14.5f);
    EXPECT_FALSE(ads().videoPlaying());
    EXPECT_EQ(Lives(), 3);
}
