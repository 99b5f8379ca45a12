#pragma once
// Where a frame's drawing time goes, pass by pass: each mark waits for the GL to finish what was
// asked so far and books the time since the last mark to a pass. Off by default, since waiting
// between passes stops the driver overlapping them; the render benchmark turns it on to report.
#include <array>
#include <chrono>

class PassTimes {
public:
    enum Pass { Collect, Clear, Solid, Sky, Overlays, Particles, Smoothing, Interface, kCount };

    // Starts or stops timing; starting forgets what was booked.
    void SetEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The frame's drawing starts now.
    void Start();
    // What was drawn since the last mark belongs to `pass`.
    void Mark(Pass pass);
    // Milliseconds a frame spent on `pass`, averaged over the frames timed.
    double AverageMs(Pass pass) const;
    // A short name for a pass, for reports.
    static const char* Name(Pass pass);

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_ = false;
    int frames_ = 0;
    Clock::time_point last_;
    std::array<double, kCount> totalMs_{};
};
