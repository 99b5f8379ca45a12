#pragma once
// The level's countdown: shows the seconds left, greets the player with a start banner, and when
// the time is spent lets the brute loose on the girl and opens the time-up panel 3 s later.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class PanelScript;

class TimeScript : public Behaviour {
public:
    // The clock is stopped: time is up or the level is won. Only one countdown per level.
    static inline bool Timeout = false;

    static constexpr float kBannerTime = 3.0f;     // scaled seconds the start banner stays
    static constexpr float kTimeUpDelay = 3.0f;    // scaled seconds from time-up to its panel
    static constexpr float kFreshMinute = 60.0f;   // the time a continue gives
    static constexpr const char* kBanner = "countdown Start , Quickly Save the girl..";
    static constexpr const char* kPrefix = "countdown : ";

    float DurTime = 120.0f;              // seconds left; counts down while the clock runs
    Ref<Text> TimeText;                  // the countdown display
    Ref<Text> AlertText;                 // the alert banner's text
    Ref<Image> AlertImage;               // the alert banner's background
    Ref<PanelScript> panelscript;        // the level's panel controller

    // Shows the start banner and starts the clock.
    void Start() override;
    // Counts down, or detects the time-up, and refreshes the display.
    void Update() override;
    // Another chance after time-up: the cut-scene is reverted and a fresh minute starts.
    void ReChance();
    // A fresh minute, nothing else.
    void Addmin();

    QM_COMPONENT(TimeScript, fields(DurTime, TimeText, AlertText, AlertImage, panelscript),
                 ops(ReChance, Addmin), statics(Timeout))

private:
    Sequence BannerHide();
    Sequence WaitTimeUp();
};

// The panels refer back to the countdown, so they come after the class.
#include "level/PanelScript.hpp"
