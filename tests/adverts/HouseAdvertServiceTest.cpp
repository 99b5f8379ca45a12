// The house advert service on its own: its settings, its fills, and the events of a video.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/app/HouseAdvertService.hpp"

namespace {
using Events = std::vector<std::pair<int, std::string>>;

// Events are kept as code and message pairs in order of arrival, one list per placement, so a test
// can compare a whole sequence at once.
struct Heard {
    Events banner, video;
};

// The handlers hold a reference to `heard`, not a copy, so it has to outlive the service. The
// tests declare it first, which destroys it last. No handler refers to the local `ads`, so
// returning it by value leaves them valid.
HouseAdvertService Listening(HouseAdvertSettings s, Heard& heard) {
    HouseAdvertService ads(std::move(s));
    ads.SetBannerHandler([&heard](int c, const std::string& e) { heard.banner.push_back({c, e}); });
    ads.SetRewardedVideoHandler([&heard](int c, const std::string& e) { heard.video.push_back({c, e}); });
    return ads;
}

// Short times keep the tests brief: the video fills after half a second and runs for two. The
// banner keeps its default settings.
HouseAdvertSettings Quick() {
    HouseAdvertSettings s;
    s.video.fillDelaySeconds = 0.5f;
    s.videoSeconds = 2;
    return s;
}

// Steps the service in frames of a sixtieth of a second. Adding 0.5 rounds to the nearest frame,
// so a product just under a whole number loses none: 0.4 s gives 24 frames and 1.5 s gives 90.
void Play(HouseAdvertService& ads, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) ads.Update(1.0f / 60.0f);
}
}  // namespace

TEST(HouseAdvertSettings, TheShippedFileReadsAndTheReadinessWordsAreTheOnlyOnesTaken) {
    std::ifstream file(std::string(QM_ASSET_DIR) + "/settings/adverts.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    const HouseAdvertSettings shipped = HouseAdvertSettings::Parse(text.str(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(shipped.banner.readiness, AdReadiness::Ready);
    EXPECT_GT(shipped.videoSeconds, 0);

    struct Case {
        const char* text;
        AdReadiness video;
        bool ok;
    };
    // The readiness words are case-sensitive, so "Ready" is refused. Each refused row expects
    // AdReadiness::Ready because that is the default left standing.
    for (const Case& c : {Case{R"({"rewardedVideo": {"readiness": "never"}})", AdReadiness::NeverReady, true},
                          Case{R"({"rewardedVideo": {"readiness": "fails"}})", AdReadiness::FailsToShow, true},
                          Case{R"({"rewardedVideo": {"readiness": "Ready"}})", AdReadiness::Ready, false},
                          Case{R"({"rewardedVideo": {"fillDelaySeconds": "soon"}})", AdReadiness::Ready, false},
                          Case{R"({"rewardedVideo": {"lengthSeconds": -3}})", AdReadiness::Ready, false},
                          Case{"not json", AdReadiness::Ready, false}}) {
        SCOPED_TRACE(c.text);
        std::string why;
        const HouseAdvertSettings s = HouseAdvertSettings::Parse(c.text, why);
        // The error text doubles as the result: empty means that everything in the settings was
        // accepted.
        EXPECT_EQ(why.empty(), c.ok) << why;
        EXPECT_EQ(s.video.readiness, c.video);
    }
}

// Each row mixes one number out of range with sound values, which shows that only the bad number
// falls back while its neighbours are still applied.
TEST(HouseAdvertSettings, ANumberOutOfItsRangeKeepsItsDefaultAndIsNamed_ADamagedFileGivesAllDefaults) {
    const HouseAdvertSettings defaults;
    struct Case {
        std::string text;
        float fill, length;
        const char* said;
    };
    // 1e39 is beyond the largest float, about 3.4e38, yet the message must quote it as 1e+39. The
    // range check therefore has to see the number before it is narrowed to float, where it could
    // no longer be printed as written.
    const Case cases[] = {
        {R"({"rewardedVideo": {"readiness": "never", "lengthSeconds": 1e39, "fillDelaySeconds": 2}})", 2,
         defaults.videoSeconds, "\"rewardedVideo\" lengthSeconds 1e+39 is outside 0 to 600"},
        {R"({"rewardedVideo": {"readiness": "never", "fillDelaySeconds": 1e39, "lengthSeconds": 30}})",
         defaults.video.fillDelaySeconds, 30, "\"rewardedVideo\" fillDelaySeconds 1e+39 is outside 0 to 3600"},
        {R"({"rewardedVideo": {"readiness": "never", "fillDelaySeconds": -0.5, "lengthSeconds": 30}})",
         defaults.video.fillDelaySeconds, 30, "fillDelaySeconds -0.5 is outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const HouseAdvertSettings s = HouseAdvertSettings::Parse(c.text, why);
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        EXPECT_EQ(s.video.readiness, AdReadiness::NeverReady) << "the sound values are kept";
        EXPECT_EQ(s.video.fillDelaySeconds, c.fill);
        EXPECT_EQ(s.videoSeconds, c.length);
    }
    // A headline that would not fit its line, a message no event should carry: their defaults.
    std::string said;
    // Both overlong texts are reported in one message, so parsing goes on after the first. The
    // German headline has eight umlauts of two bytes each: counted in bytes it would break the
    // limit of 60, counted in characters it fits.
    const HouseAdvertSettings texts = HouseAdvertSettings::Parse(
        R"({"banner": {"headline": ")" + std::string(900'000, 'h') + R"("}, "failMessage": ")" + std::string(300, 'f') +
            R"(", "rewardedVideo": {"headline": "Über Brücken, Höfe und Gräben: Fünf Öfen glühen für dich"}})",
        said);
    EXPECT_EQ(texts.banner.headline, defaults.banner.headline);
    EXPECT_EQ(texts.failMessage, defaults.failMessage);
    EXPECT_EQ(texts.video.headline, "Über Brücken, Höfe und Gräben: Fünf Öfen glühen für dich") << "56 characters in 64 bytes";
    EXPECT_NE(said.find("\"banner\" headline is longer than 60 characters"), std::string::npos) << said;
    EXPECT_NE(said.find("\"failMessage\" is longer than 200 characters"), std::string::npos) << said;
    // Nested past any real settings file, or larger than one: the file is refused whole.
    const std::string deep = R"({"rewardedVideo": {"readiness": "never"}, "x": )" + std::string(100'000, '[') +
                             std::string(100'000, ']') + "}";
    // 10 << 20 is 10,485,760 characters, inside otherwise well-formed JSON, so size is the only
    // ground for refusing it.
    const std::string large = R"({"rewardedVideo": {"readiness": "never"}, "failMessage": ")" +
                              std::string(10 << 20, 'x') + "\"}";
    for (const std::string& text : {deep, large}) {
        std::string why;
        const HouseAdvertSettings s = HouseAdvertSettings::Parse(text, why);
        EXPECT_NE(why.find("refused"), std::string::npos) << why.substr(0, 300);
        // The message has to stay short even for megabytes of input, so it can't echo the text it
        // refuses.
        EXPECT_LT(why.size(), 300u);
        // Both texts put "never" ahead of the offending part. Getting the default back shows that
        // nothing read before the refusal is kept.
        EXPECT_EQ(s.video.readiness, AdReadiness::Ready);
    }
}

// Walks one video from filling to showing. Time moves only through Update, so the checks fall on
// exact frames on either side of the 0.5 s delay.
TEST(HouseAdvertService, AVideoIsReadyOnlyAfterItsFillDelayAndItsEventsWaitForTheNextUpdate) {
    Heard heard;
    HouseAdvertService ads = Listening(Quick(), heard);
    ads.Initialize();
    EXPECT_TRUE(ads.IsBannerReady());  // no delay: ready at start-up
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    Play(ads, 0.4f);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    // 24 frames and 12 more make 0.6 s in total, past the fill delay.
    Play(ads, 0.2f);
    ASSERT_TRUE(ads.IsRewardedVideoReady());

    ads.ShowRewardedVideo();
    EXPECT_TRUE(ads.videoPlaying());
    EXPECT_TRUE(heard.video.empty());  // nothing runs inside the call
    // A step of zero seconds delivers the waiting events without moving the fill or the video on.
    ads.Update(0);
    EXPECT_EQ(heard.video, (Events{{AdEventShowSuccess, ""}}));
    EXPECT_FALSE(ads.IsRewardedVideoReady());  // the shown video is used up
}

// Runs the same timeline twice, and the only difference is a close at 1.5 s of the 2 s video. The
// finish event is what marks a full viewing, so it must be missing after an early close and come
// before the close event otherwise.
TEST(HouseAdvertService, WatchedToTheEndItPaysThenCloses_ClosedEarlyItOnlyCloses) {
    for (const bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly);
        Heard heard;
        HouseAdvertService ads = Listening(Quick(), heard);
        ads.Initialize();
        Play(ads, 0.6f);
        ads.ShowRewardedVideo();
        Play(ads, 1.5f);
        EXPECT_TRUE(ads.videoPlaying());
        // 2 s less the 1.5 s played leaves 0.5 s. The tolerance of 0.02 is a little more than one
        // frame, about 0.0167 s.
        EXPECT_NEAR(ads.videoSecondsLeft(), 0.5f, 0.02f);
        if (closeEarly) ads.CloseVideo();
        // Brings the total to 2.1 s, just past the natural end when the video was not closed.
        Play(ads, 0.6f);
        EXPECT_FALSE(ads.videoPlaying());
        const Events expected = closeEarly ? Events{{AdEventShowSuccess, ""}, {AdEventClose, ""}}
                                           : Events{{AdEventShowSuccess, ""}, {AdEventFinish, ""}, {AdEventClose, ""}};
        EXPECT_EQ(heard.video, expected);
        ads.CloseVideo();  // nothing is left to close
        // Gives a stray event the chance to arrive, and also lets the next fill run past its 0.5 s
        // delay in both cases.
        Play(ads, 0.6f);
        EXPECT_EQ(heard.video, expected);
        EXPECT_TRUE(ads.IsRewardedVideoReady());  // the next one has loaded
    }
}

// Both placements get the same readiness, and neither may show an advert. The two settings differ
// in where it stops: one never fills, the other fills normally and fails when asked to show.
TEST(HouseAdvertService, TheSettingsDecideWhetherAnAdvertEverShows) {
    for (const AdReadiness r : {AdReadiness::NeverReady, AdReadiness::FailsToShow}) {
        SCOPED_TRACE(static_cast<int>(r));
        HouseAdvertSettings s = Quick();
        s.video.readiness = r;
        s.banner.readiness = r;
        Heard heard;
        HouseAdvertService ads = Listening(s, heard);
        ads.Initialize();
        // Runs past the 0.5 s fill delay, so that a refusal to show can't be put down to a video
        // still loading.
        Play(ads, 0.6f);
        ads.SetBannerAlign(AdAlignTop | AdAlignLeft);
        ads.ShowBanner();
        ads.ShowRewardedVideo();
        ads.Update(0);
        EXPECT_FALSE(ads.bannerShown());
        EXPECT_FALSE(ads.videoPlaying());
        if (r == AdReadiness::NeverReady) {
            EXPECT_FALSE(ads.IsRewardedVideoReady());
            // The failed load is reported first, then the failed attempt to show.
            EXPECT_EQ(heard.video, (Events{{AdEventLoadFail, "no house advert fills the placement house-rewarded"},
                                           {AdEventShowFail, "no rewarded video is ready"}}));
            // Asking for a banner that never filled adds no second event, unlike the rewarded
            // video.
            EXPECT_EQ(heard.banner, (Events{{AdEventLoadFail, "no house advert fills the placement house-banner"}}));
        } else {
            // A failed show does not use up the fill. Only Update(0) has run since, so a new 0.5 s
            // fill could not have completed.
            EXPECT_TRUE(ads.IsRewardedVideoReady());
            EXPECT_EQ(heard.video, (Events{{AdEventShowFail, s.failMessage}}));
            EXPECT_EQ(heard.banner, (Events{{AdEventShowFail, s.failMessage}}));
        }
    }
}
