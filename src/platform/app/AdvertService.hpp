#pragma once
// What the game asks of an advertising service: a banner at a screen edge and rewarded videos,
// with one event handler of each kind. The house service is ours; a publisher can put a real
// network's library behind this interface without touching the game code.
#include <functional>
#include <string>

// Event codes a service passes to its handlers.
enum AdEvent : int {
    AdEventLoadFail = -1,
    AdEventClose = 0,
    AdEventFinish = 1,
    AdEventClick = 2,
    AdEventLoaded = 3,
    AdEventShowSuccess = 4,
    AdEventShowFail = 5,
    AdEventPurchase = 6,
};

// Banner alignment bits; a banner takes one horizontal and one vertical bit.
enum AdAlign : int {
    AdAlignLeft = 1,
    AdAlignHorizontalCenter = 2,
    AdAlignRight = 4,
    AdAlignTop = 8,
    AdAlignVerticalCenter = 16,
    AdAlignBottom = 32,
};

// An event code and its error text ("" when there is no error).
using AdEventHandler = std::function<void(int code, const std::string& error)>;

class AdvertService {
public:
    virtual ~AdvertService() = default;

    // Starts the service; calling it again changes nothing.
    virtual void Initialize() = 0;
    virtual bool IsBannerReady() const = 0;
    // The alignment bits the next banner shown uses.
    virtual void SetBannerAlign(int align) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
    // Each replaces the handler of its kind registered before.
    virtual void SetBannerHandler(AdEventHandler handler) = 0;
    virtual void SetRewardedVideoHandler(AdEventHandler handler) = 0;

    // Once per frame, on the main thread, before any game step: the service's clocks advance by
    // the real seconds of the frame and every event it holds reaches its handler, so a handler
    // never runs from another thread or in the middle of a step.
    virtual void Update(float realSeconds) = 0;
    // True while a video covers the screen (game sounds stay paused).
    virtual bool videoPlaying() const = 0;
};
