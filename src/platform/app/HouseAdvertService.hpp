#pragma once
// Our own advertising service: house adverts for the studio's games, with no network behind
// them. Its settings decide whether adverts become ready, after what delay, and how long a
// rewarded video runs. It keeps the state the screen shows (banner, video and countdown) and
// leaves the drawing to the UI; every event waits for the next Update to reach its handler.
// It sends what the player caused: a video shown, finished or closed, a tap on the banner, a
// failed show, and a fill that failed; being ready and a banner being shown are silent.
#include <deque>

#include "platform/app/AdvertService.hpp"
#include "platform/app/HouseAdvertSettings.hpp"

class HouseAdvertService : public AdvertService {
public:
    explicit HouseAdvertService(HouseAdvertSettings settings);

    void Initialize() override;
    bool IsBannerReady() const override { return bannerReady_; }
    void SetBannerAlign(int align) override { align_ = align; }
    void ShowBanner() override;
    void HideBanner() override { bannerShown_ = false; }
    bool IsRewardedVideoReady() const override { return videoReady_; }
    void ShowRewardedVideo() override;
    void SetBannerHandler(AdEventHandler handler) override { bannerHandler_ = std::move(handler); }
    void SetRewardedVideoHandler(AdEventHandler handler) override { videoHandler_ = std::move(handler); }
    void Update(float realSeconds) override;
    bool videoPlaying() const override { return videoPlaying_; }

    // The player closes the video: before its end that is a close without a reward.
    void CloseVideo();
    // The player taps the banner.
    void ClickBanner();

    // What the screen shows.
    bool bannerShown() const { return bannerShown_; }
    int bannerAlign() const { return shownAlign_; }
    // The alignment the next banner shown takes.
    int nextBannerAlign() const { return align_; }
    // Real seconds the video still runs before it pays.
    float videoSecondsLeft() const { return static_cast<float>(videoLeft_); }
    const HouseAdvertSettings& settings() const { return settings_; }

private:
    enum class Kind { Banner, Video };
    struct Pending {
        Kind kind;
        int code;
        std::string error;
    };
    void Queue(Kind kind, int code, std::string error = {});
    // A fill that ends now: the advert is ready, or the fill fails for good.
    void Filled(Kind kind, const HouseAdvertSettings::Kind& how, bool& ready);
    void EndVideo(bool watched);
    // Fills and the video's countdown move on; events only queue.
    void Advance(double realSeconds);

    HouseAdvertSettings settings_;
    AdEventHandler bannerHandler_, videoHandler_;
    std::deque<Pending> pending_;
    bool initialized_ = false;
    double bannerFill_ = -1, videoFill_ = -1;  // seconds until ready; below 0 when no fill runs
    bool bannerReady_ = false, videoReady_ = false;
    int align_ = AdAlignBottom | AdAlignLeft;
    int shownAlign_ = align_;
    bool bannerShown_ = false;
    bool videoPlaying_ = false;
    double videoLeft_ = 0;
};
