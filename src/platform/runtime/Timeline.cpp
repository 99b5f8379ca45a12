/*
 * Reads scripted input events from JSON, keeps them in time order and hands them out as the run's
 * clock passes them. Load and FromText both end in FromJson, which checks each event with
 * ReadEvent and refuses the whole timeline at the first bad one. `next_` splits the list into
 * events already handed out and events still waiting; TakeDue moves it forward and Add works only
 * behind it. ToJson writes the form that FromJson reads.
 */
#include "platform/runtime/Timeline.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "platform/app/JsonFile.hpp"
#include "platform/core/Log.hpp"

namespace {
using nlohmann::json;

// Both spellings of canceled are accepted; ReadEvent stores only the one with a single l.
const std::set<std::string> kPhases = {"began", "moved", "stationary", "ended", "canceled", "cancelled"};
constexpr double kLastTime = 86400;   // the longest run, a day
constexpr double kFarthest = 100000;  // pixels, well past any screen; the input layer clamps to the screen
constexpr int kMaxFinger = 1000;

// A name the window or a game pad can give: a key ("space", "left shift", "j") or "pad " and a
// game-pad button ("pad a", "pad start"). SDL's name tables are plain data, usable without SDL_Init.
bool IsKeyName(const std::string& name) {
    // For "pad start" the first four characters match and SDL is asked about "start". A name
    // shorter than the prefix simply does not match.
    constexpr std::string_view kPad = "pad ";
    if (name.compare(0, kPad.size(), kPad) == 0)
        return SDL_GameControllerGetButtonFromString(name.c_str() + kPad.size()) != SDL_CONTROLLER_BUTTON_INVALID;
    // A single visible ASCII character counts as a key without asking SDL; a lone blank does not,
    // that key being called "space".
    if (name.size() == 1) return name[0] > ' ' && name[0] < 127;
    return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN;
}

// A JSON number within [lo, hi] (JSON has no infinities or NaN, so it is finite).
bool NumberIn(const json& v, double lo, double hi) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return d >= lo && d <= hi;
}

// Strictly earlier, so events at the same time count as equal and the stable sorts below keep
// their order.
bool Earlier(const TimelineEvent& a, const TimelineEvent& b) { return a.t < b.t; }

// Returns an empty text when the event is good, otherwise what is wrong with it. `out` may be
// partly filled after a failure and must then be dropped. Throughout, contains() comes before the
// [] lookup, because [] on a const JSON object needs the key to exist.
std::string ReadEvent(const json& e, TimelineEvent& out) {
    if (!e.is_object()) return "an event must be a JSON object";
    if (!e.contains("t") || !NumberIn(e["t"], 0, kLastTime)) return "needs \"t\", a time in seconds from 0 to 86400";
    out.t = e["t"].get<double>();
    // Counting first lets the branches below test one key each and lets the last one assume "key".
    // An event with both "touch" and "key" counts 2 and is refused, as is one with only "t", which
    // counts 0.
    int kinds = 0;
    for (const char* k : {"touch", "click", "axis", "key", "screenshot", "focus"}) kinds += e.contains(k) ? 1 : 0;
    if (kinds != 1) return "needs exactly one of \"touch\", \"click\", \"axis\", \"key\", \"screenshot\", \"focus\"";
    // A misspelt extra key is an error rather than silently ignored. A new kind of event must be
    // added here, in the count above, in the branches below and in ToJson.
    for (auto& [key, v] : e.items())
        if (key != "t" && key != "touch" && key != "click" && key != "axis" && key != "key" && key != "screenshot" &&
            key != "focus")
            return fmt::format("unknown key '{}'", Log::Quote(key));
    if (e.contains("focus")) {
        // The window losing (false) or regaining (true) the focus, or the game sent to the background.
        if (!e["focus"].is_boolean()) return "\"focus\" needs true or false";
        out.kind = TimelineEvent::Kind::Focus;
        out.down = e["focus"].get<bool>();
    } else if (e.contains("screenshot")) {
        if (!e["screenshot"].is_string() || e["screenshot"].get<std::string>().empty())
            return "\"screenshot\" needs a PNG file name";
        out.kind = TimelineEvent::Kind::Screenshot;
        out.name = e["screenshot"].get<std::string>();
    } else if (e.contains("click")) {
        if (!e["click"].is_string() || e["click"].get<std::string>().empty()) return "\"click\" needs a button path";
        out.kind = TimelineEvent::Kind::Click;
        out.name = e["click"].get<std::string>();
    } else if (e.contains("touch")) {
        const json& t = e["touch"];
        if (!t.is_object()) return "\"touch\" needs {id, phase, x, y}";
        // The range test also protects the later get<int>(): a whole number too big for an int
        // never gets that far.
        if (!t.contains("id") || !t["id"].is_number_integer() || !NumberIn(t["id"], 0, kMaxFinger))
            return "\"touch\" needs a whole-number \"id\" from 0 to 1000";
        if (!t.contains("phase") || !t["phase"].is_string() || !kPhases.count(t["phase"].get<std::string>()))
            return "\"touch\" needs a \"phase\": began, moved, stationary, ended or canceled";
        if (!t.contains("x") || !NumberIn(t["x"], -kFarthest, kFarthest) || !t.contains("y") ||
            !NumberIn(t["y"], -kFarthest, kFarthest))
            return "\"touch\" needs numbers \"x\" and \"y\" from -100000 to 100000 (pixels, origin bottom-left)";
        out.kind = TimelineEvent::Kind::Touch;
        out.touchId = t["id"].get<int>();
        out.phase = t["phase"].get<std::string>();
        // TimelinePlayer's PhaseOf knows only "canceled" and takes any other unknown phase as
        // stationary, so the second spelling must not get past this point.
        if (out.phase == "cancelled") out.phase = "canceled";
        out.position = {t["x"].get<float>(), t["y"].get<float>()};
    } else if (e.contains("axis")) {
        const json& a = e["axis"];
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("value") ||
            !a["value"].is_number())
            return "\"axis\" needs {\"name\": text, \"value\": -1..1}";
        out.kind = TimelineEvent::Kind::Axis;
        out.name = a["name"].get<std::string>();
        // Unlike times and positions, an axis value out of range is not refused but pulled in: 3
        // becomes 1.
        out.value = std::clamp(a["value"].get<float>(), -1.0f, 1.0f);
    } else {
        const json& k = e["key"];
        if (!k.is_object() || !k.contains("name") || !k["name"].is_string() || !k.contains("down") ||
            !k["down"].is_boolean())
            return "\"key\" needs {\"name\": text, \"down\": true or false}";
        out.kind = TimelineEvent::Kind::Key;
        out.name = k["name"].get<std::string>();
        if (!IsKeyName(out.name))
            return fmt::format("\"key\" names no key: '{}' (key names as \"space\", \"left shift\", \"j\", \"pad a\")",
                               Log::Quote(out.name));
        out.down = k["down"].get<bool>();
    }
    return {};
}
}  // namespace

std::optional<Timeline> Timeline::Load(const std::string& file, std::string& error) {
    json j;
    // Only a missing file gets its message here; after a refusal `error` stays as JsonFile::Load
    // left it.
    switch (JsonFile::Load(file, j, error, JsonFile::kTimeline)) {
        case JsonFile::Read::NoFile:
            error = fmt::format("{}: cannot read the timeline", Log::Quote(file));
            return std::nullopt;
        case JsonFile::Read::Refused: return std::nullopt;
        case JsonFile::Read::Done: break;
    }
    return FromJson(j, file, error);
}

std::optional<Timeline> Timeline::FromText(const std::string& text, const std::string& file, std::string& error) {
    json j;
    if (!JsonFile::Parse(text, file, j, error, JsonFile::kTimeline)) return std::nullopt;
    return FromJson(j, file, error);
}

std::optional<Timeline> Timeline::FromJson(const nlohmann::json& j, const std::string& file, std::string& error) {
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = Log::Quote(file) + ": a timeline holds {\"events\": [...]}";
        return std::nullopt;
    }
    Timeline tl;
    for (size_t i = 0; i < j["events"].size(); ++i) {
        TimelineEvent ev;
        const std::string err = ReadEvent(j["events"][i], ev);
        if (!err.empty()) {
            // `i` counts from 0 in the order of the file, since sorting happens only after all
            // events are read.
            error = fmt::format("{}: event {}: {}", Log::Quote(file), i, err);
            return std::nullopt;
        }
        tl.events_.push_back(std::move(ev));
    }
    // Stable, so a key pressed and released at the same "t" keeps the order in which the file
    // lists them.
    std::stable_sort(tl.events_.begin(), tl.events_.end(), Earlier);
    return tl;
}

// Writes all events, those already handed out included, so a timeline can be saved after it has
// been played.
json Timeline::ToJson() const {
    json events = json::array();
    for (const TimelineEvent& e : events_) {
        json out = {{"t", e.t}};
        switch (e.kind) {
            case TimelineEvent::Kind::Touch:
                out["touch"] = {{"id", e.touchId}, {"phase", e.phase}, {"x", e.position.x}, {"y", e.position.y}};
                break;
            case TimelineEvent::Kind::Click: out["click"] = e.name; break;
            case TimelineEvent::Kind::Axis: out["axis"] = {{"name", e.name}, {"value", e.value}}; break;
            case TimelineEvent::Kind::Key: out["key"] = {{"name", e.name}, {"down", e.down}}; break;
            case TimelineEvent::Kind::Screenshot: out["screenshot"] = e.name; break;
            case TimelineEvent::Kind::Focus: out["focus"] = e.down; break;
        }
        events.push_back(std::move(out));
    }
    return {{"events", std::move(events)}};
}

void Timeline::Add(const Timeline& more) {
    events_.insert(events_.end(), more.events_.begin(), more.events_.end());
    // Sorting starts at next_ because the part before it has been handed out. With events at 1, 2
    // and 5 and next_ at 2, adding 1.5 gives 1, 2, 1.5, 5, and 1.5 comes next. Sorting the whole
    // list would give 1, 1.5, 2, 5: the event at 2 would be handed out twice and the one at 1.5
    // not at all.
    std::stable_sort(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), Earlier);
}

std::vector<TimelineEvent> Timeline::TakeDue(double now) {
    // The small margin in the test catches a clock that is summed from frame times and lands a
    // hair short: at 0.4999999999 an event at 0.5 is already due. As next_ only moves forward, an
    // event is handed out once, even if a later call passes a smaller `now`.
    std::vector<TimelineEvent> due;
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) due.push_back(events_[next_++]);
    return due;
}
