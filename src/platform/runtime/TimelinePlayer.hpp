#pragma once
// Feeds a timeline's due events into the input layer and the UI, frame by frame.
#include "platform/runtime/Timeline.hpp"

class TimelinePlayer {
public:
    explicit TimelinePlayer(Timeline timeline) : timeline_(std::move(timeline)) {}
    // Hands every event due by `now` (seconds of the run) to the game. A click on a button the
    // scene does not hold stops the run: the answer is the one line saying so (empty when all went in).
    std::string Apply(double now);
    // Events to hand out later, as they come due.
    void Add(const Timeline& more) { timeline_.Add(more); }
    const Timeline& timeline() const { return timeline_; }
    // The line that stops a run at a click on a button no scene holds; empty for any other event.
    static std::string UnknownButton(const TimelineEvent& e);
    // Screenshots asked for by the events applied so far, to take once the frame is drawn.
    std::vector<std::string> TakeScreenshots();
    // True when the frame about to run must be drawn for a screenshot.
    bool screenshotsPending() const { return !screenshots_.empty(); }
    // True when the timeline asks for any screenshot at all.
    bool wantsScreenshots() const;

private:
    Timeline timeline_;
    std::vector<std::string> screenshots_;
};
