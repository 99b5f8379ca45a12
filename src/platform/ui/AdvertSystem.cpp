/*
 * Steps one advert service, keeps the scene's adverts matching it and reports when a video starts
 * or ends. PollInput advances the service and then presents it; Render presents again, so what
 * game steps changed in between shows in the same frame. The view and the extra dump entries exist
 * only when the service is the house one.
 */
#include "platform/ui/AdvertSystem.hpp"

#include <nlohmann/json.hpp>

#include "platform/app/HouseAdvertService.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/HouseAdvertView.hpp"

namespace {
std::unique_ptr<AdvertService> HouseFromSettings() {
    std::string error;
    HouseAdvertSettings settings = HouseAdvertSettings::Load(error);
    if (!error.empty()) Log::Writef("House adverts: {}", error);
    return std::make_unique<HouseAdvertService>(std::move(settings));
}
}  // namespace

AdvertSystem::AdvertSystem() : AdvertSystem(HouseFromSettings()) {}

AdvertSystem::AdvertSystem(std::unique_ptr<AdvertService> service) : service_(std::move(service)) {
    // Borrowed from service_, which keeps ownership; null for any other kind of service, and then
    // no view is made.
    house_ = dynamic_cast<HouseAdvertService*>(service_.get());
    if (house_) view_ = std::make_unique<HouseAdvertView>(*house_);
}

// Defined here because the header only forward-declares HouseAdvertView, which unique_ptr must see
// complete to delete.
AdvertSystem::~AdvertSystem() = default;

AdvertService* AdvertSystem::Current() {
    AdvertSystem* system = Engine::Service<AdvertSystem>();
    return system ? system->service_.get() : nullptr;
}

void AdvertSystem::PollInput() {
    // A video plays only while the player can see it: away from the game its clock waits.
    service_->Update(InputSystem::focused() ? Time::unscaledDeltaTime() : 0.0f);
    Present();
}

void AdvertSystem::Render() { Present(); }

void AdvertSystem::Present() {
    if (view_)
        if (Scene* scene = Engine::CurrentScene()) view_->Sync(*scene);
    const bool playing = service_->videoPlaying();
    if (playing == videoWasPlaying_) return;
    // Stored before the call, so a listener that leads back into Present is not told twice.
    videoWasPlaying_ = playing;
    if (videoListener_) videoListener_(playing);
}

void AdvertSystem::DumpState(nlohmann::json& out) const {
    nlohmann::json& ads = out["adverts"];
    ads["videoPlaying"] = service_->videoPlaying();
    ads["videoReady"] = service_->IsRewardedVideoReady();
    ads["bannerReady"] = service_->IsBannerReady();
    if (!house_) return;
    ads["bannerShown"] = house_->bannerShown();
    ads["bannerAlign"] = house_->bannerAlign();
    ads["videoSecondsLeft"] = house_->videoSecondsLeft();
}
