#include "adverts/vantixAdscript.hpp"

#include "frontend/LevelController.hpp"
#include "level/PanelScript.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/AdvertSystem.hpp"

namespace {
const std::string kPrefix = "[Vantix Ads] ";

// The name an event code has in the log, or its number when it has none.
std::string EventName(int code) {
    switch (code) {
        case AdEventClose: return "AdEventClose";
        case AdEventFinish: return "AdEventFinish";
        case AdEventClick: return "AdEventClick";
        case AdEventLoaded: return "AdEventLoaded";
        case AdEventShowSuccess: return "AdEventShowSuccess";
        case AdEventShowFail: return "AdEventShowFail";
        case AdEventPurchase: return "AdEventPurchase";
        case AdEventLoadFail: return "AdEventLoadFail";
        default: return std::to_string(code);
    }
}

// Names are compared exactly, so another rules page has to be added here to keep the banner off
// it.
bool IsRulesPage(const std::string& scene) {
    return scene == "GameRule1" || scene == "GameRule2" || scene == "GameRule3" || scene == "GameRule4";
}
}  // namespace

void vantixAdscript::Awake() {
    // The comparison with this keeps the component from destroying itself when it already holds
    // the shared place.
    if (vantixAdscript* older = AdInstance.get(); older && older != this) Destroy(*older);
    AdInstance = *this;
}

void vantixAdscript::Start() {
    AdvertService* ads = AdvertSystem::Current();
    // Without a service no handlers are installed, and the other methods check again for
    // themselves.
    if (!ads) return;
    ads->Initialize();
    ShowBanner();
    // A static member needs no controller, so unlike the video handler below this one captures
    // nothing.
    ads->SetBannerHandler(&vantixAdscript::BannerdDelegate);
    // The handler may outlive this controller (a scene load); events for a gone one are dropped.
    ads->SetRewardedVideoHandler([self = Ref<vantixAdscript>(*this)](int code, const std::string& error) {
        if (vantixAdscript* controller = self.get()) controller->RewardVideoDelegate(code, error);
    });
}

void vantixAdscript::ShowBanner() {
    AdvertService* ads = AdvertSystem::Current();
    if (!ads || !ads->IsBannerReady()) return;
    // Only the exact text "TOP" selects the top; an empty or differently cased value gives the
    // bottom. Both cases align left.
    ads->SetBannerAlign(BannerAlign == "TOP" ? (AdAlignTop | AdAlignLeft) : (AdAlignBottom | AdAlignLeft));
    // A rules page hides the banner instead of just not showing it, which also removes one still
    // up from an earlier scene.
    if (IsRulesPage(SceneManager::ActiveSceneName())) HideBanner();
    else ads->ShowBanner();
}

void vantixAdscript::HideBanner() {
    if (AdvertService* ads = AdvertSystem::Current()) ads->HideBanner();
}

void vantixAdscript::ShowRewardAd(const std::string& Scene) {
    // Stored before the readiness check, so the key changes even if no video can be shown. The
    // finish event carries no scene name, which is why Reward depends on this value.
    SceneName = Scene;
    AdvertService* ads = AdvertSystem::Current();
    if (ads && ads->IsRewardedVideoReady()) ads->ShowRewardedVideo();
}

// A key other than the two below pays nothing, and so does a known key whose object is not set in
// this scene.
void vantixAdscript::Reward() {
    // A video asked for in another scene can end here, where that screen's object is not set.
    if (SceneName == "LevelController") {
        if (levelController) levelController->GetComponent<LevelController>()->AddLifes(1);
    } else if (SceneName == "Levels") {
        if (Panel) Panel->GetComponent<PanelScript>()->Rewarded();
    }
}

// The event's first line is its name, a line break and the error text, the break kept when the
// error is empty.
void vantixAdscript::RewardVideoDelegate(int code, const std::string& error) {
    // The service's error text comes from outside the game: the log holds no more than its start.
    const std::string said = Log::Quote(error);
    Log::WriteExact(kPrefix + "RewardVideoDelegate:" + EventName(code) + "\n" + said);
    switch (code) {
        case AdEventClose: Log::Write(kPrefix + "Reward video advertising has been closed."); break;
        case AdEventFinish:
            Reward();
            Log::Write(kPrefix + "Reward video advertising has been played finish, give rewards to the player.");
            break;
        case AdEventClick: Log::Write(kPrefix + "Reward video advertising has been clicked."); break;
        case AdEventShowSuccess: Log::Write(kPrefix + "Reward video advertising has shown successful."); break;
        case AdEventShowFail:
            Log::Write(kPrefix + "Reward video advertising show failed, the error message:" + said);
            break;
        default: break;
    }
}

void vantixAdscript::BannerdDelegate(int code, const std::string& error) {
    const std::string said = Log::Quote(error);
    Log::WriteExact(kPrefix + "BannerdDelegate:" + EventName(code) + "\n" + said);
    switch (code) {
        case AdEventClose: Log::Write(kPrefix + "Banner advertising has been closed."); break;
        case AdEventClick: Log::Write(kPrefix + "Banner advertising has been clicked."); break;
        case AdEventShowSuccess: Log::Write(kPrefix + "Banner advertising has been shown."); break;
        case AdEventShowFail:
            Log::Write(kPrefix + "Banner advertising show failed, the error message:" + said);
            break;
        default: break;
    }
}
