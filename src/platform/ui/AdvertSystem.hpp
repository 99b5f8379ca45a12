#pragma once
// The advertising service of this run, stepped once per frame before any game step: its clocks
// run on real time while the game has the focus (a video plays on while the game is paused, not
// while the player is away), its events reach their handlers
// there, on the main thread, and the house service's adverts are put on the screen.
#include <functional>
#include <memory>

#include "platform/app/AdvertService.hpp"
#include "platform/core/Engine.hpp"

class HouseAdvertService;
class HouseAdvertView;

class AdvertSystem : public Subsystem {
public:
    // The house service, set up by assets/settings/adverts.json (defaults and a log line when
    // the file cannot be used).
    AdvertSystem();
    // Another service: a network's library behind the same interface, or a house service a test set up.
    explicit AdvertSystem(std::unique_ptr<AdvertService> service);
    ~AdvertSystem() override;

    // The service of the running engine, or nullptr when it has none.
    static AdvertService* Current();
    AdvertService& service() { return *service_; }
    // The house service, or nullptr when another one was plugged in.
    HouseAdvertService* house() const { return house_; }
    // Told when a video starts (true) and ends (false): game sounds pause meanwhile.
    void OnVideoPlaying(std::function<void(bool playing)> listener) { videoListener_ = std::move(listener); }

    void PollInput() override;
    void Render() override;
    void DumpState(nlohmann::json& out) const override;

private:
    void Present();

    std::unique_ptr<AdvertService> service_;
    HouseAdvertService* house_ = nullptr;
    std::unique_ptr<HouseAdvertView> view_;
    std::function<void(bool)> videoListener_;
    bool videoWasPlaying_ = false;
};
