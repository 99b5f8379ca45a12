#pragma once
// A scripted run: touches, button clicks, axis values, keys, focus changes and screenshots at given
// times of the run
// (seconds since the run began, unscaled, so a paused game still receives them).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

struct TimelineEvent {
    enum class Kind { Touch, Click, Axis, Key, Screenshot, Focus };
    Kind kind = Kind::Touch;
    double t = 0;
    int touchId = 0;
    std::string phase;  // began, moved, stationary, ended, canceled
    Vector2 position{0, 0};
    std::string name;   // button path, axis name, key name or screenshot file
    float value = 0;    // axis value
    bool down = false;  // key state; for a focus event, whether the game has the focus
};

class Timeline {
public:
    // Reads a timeline file; nothing and one line naming the problem on failure.
    static std::optional<Timeline> Load(const std::string& file, std::string& error);
    static std::optional<Timeline> FromText(const std::string& text, const std::string& file, std::string& error);
    // The same from a parsed {"events": [...]}; `file` names it in the error line.
    static std::optional<Timeline> FromJson(const nlohmann::json& j, const std::string& file, std::string& error);

    // The events in the file's own form, {"events": [...]} in time order, to replay the same run.
    nlohmann::json ToJson() const;

    // Adds later events to those not handed out yet; at equal times the ones already held go first.
    void Add(const Timeline& more);

    // Events due at or before `now` that were not handed out yet, in time order.
    std::vector<TimelineEvent> TakeDue(double now);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<TimelineEvent>& events() const { return events_; }

private:
    std::vector<TimelineEvent> events_;
    size_t next_ = 0;
};
