#include "platform/app/HouseAdvertService.hpp"

#include <utility>

HouseAdvertService::HouseAdvertService(HouseAdvertSettings settings) : settings_(std::move(settings)) {}

void HouseAdvertService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // A fill with no delay is done at once, so a banner asked for right after start-up shows.
    bannerFill_ = settings_.banner.fillDelaySeconds;
    videoFill_ = settings_.video.fillDelaySeconds;
    Advance(0);
}

void HouseAdvertService::Queue(Kind kind, int code, std::string error) {
    pending_.push_back({kind, code, std::move(error)});
}

void HouseAdvertService::Filled(Kind kind, const HouseAdvertSettings::Kind& how, bool& ready) {
    if (how.readiness == AdReadiness::NeverReady) {
        Queue(kind, AdEventLoadFail, "no house advert fills the placement " + how.placement);
        return;
    }
    // A house advert is on the device already: becoming ready is no news worth an event.
    ready = true;
}

void HouseAdvertService::ShowBanner() {
    if (!bannerReady_) return;
    if (settings_.banner.readiness == AdReadiness::FailsToShow) {
        Queue(Kind::Banner, AdEventShowFail, settings_.failMessage);
        return;
    }
    // A house banner counts no impressions, so showing it sends nothing.
    shownAlign_ = align_;
    bannerShown_ = true;
}

void HouseAdvertService::ShowRewardedVideo() {
    if (videoPlaying_) return;
    if (!videoReady_) {
        Queue(Kind::Video, AdEventShowFail, "no rewarded video is ready");
        return;
    }
    if (settings_.video.readiness == AdReadiness::FailsToShow) {
        Queue(Kind::Video, AdEventShowFail, settings_.failMessage);
        return;
    }
    videoReady_ = false;
    videoPlaying_ = true;
    videoLeft_ = settings_.videoSeconds;
    Queue(Kind::Video, AdEventShowSuccess);
}

void HouseAdvertService::EndVideo(bool watched) {
    videoPlaying_ = false;
    videoLeft_ = 0;
    if (watched) Queue(Kind::Video, AdEventFinish);
    Queue(Kind::Video, AdEventClose);
    videoFill_ = settings_.video.fillDelaySeconds;  // the next video starts loading
}

void HouseAdvertService::CloseVideo() {
    if (videoPlaying_) EndVideo(false);
}

void HouseAdvertService::ClickBanner() {
    if (bannerShown_) Queue(Kind::Banner, AdEventClick);
}

void HouseAdvertService::Advance(double realSeconds) {
    const auto advance = [&](double& fill, Kind kind, const HouseAdvertSettings::Kind& how, bool& ready) {
        if (fill < 0) return;
        fill -= realSeconds;
        if (fill > 0) return;
        fill = -1;
        Filled(kind, how, ready);
    };
    advance(bannerFill_, Kind::Banner, settings_.banner, bannerReady_);
    if (videoPlaying_) {
        videoLeft_ -= realSeconds;
        if (videoLeft_ <= 0) EndVideo(true);
    } else {
        advance(videoFill_, Kind::Video, settings_.video, videoReady_);
    }
}

void HouseAdvertService::Update(float realSeconds) {
    Advance(realSeconds);
    // Handlers may ask for more (a banner, a video): what they queue waits for the next frame.
    std::deque<Pending> due;
    due.swap(pending_);
    for (const Pending& e : due) {
        const AdEventHandler& handler = e.kind == Kind::Banner ? bannerHandler_ : videoHandler_;
        if (handler) handler(e.code, e.error);
    }
}
