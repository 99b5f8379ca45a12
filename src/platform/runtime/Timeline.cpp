#include "platform/runtime/Timeline.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"

namespace {
using nlohmann::json;

const std::set<std::string> kPhases = {"began", "moved", "stationary", "ended", "canceled", "cancelled"};

std::string ReadEvent(const json& e, TimelineEvent& out) {
    if (!e.is_object()) return "an event must be a JSON object";
    if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) return "needs \"t\", a time in seconds >= 0";
    out.t = e["t"].get<double>();
    int kinds = 0;
    for (const char* k : {"touch", "click", "axis", "key", "screenshot"}) kinds += e.contains(k) ? 1 : 0;
    if (kinds != 1) return "needs exactly one of \"touch\", \"click\", \"axis\", \"key\", \"screenshot\"";
    for (auto& [key, v] : e.items())
        if (key != "t" && key != "touch" && key != "click" && key != "axis" && key != "key" && key != "screenshot")
            return fmt::format("unknown key '{}'", key);
    if (e.contains("screenshot")) {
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
        if (!t.contains("id") || !t["id"].is_number_integer()) return "\"touch\" needs a whole-number \"id\"";
        if (!t.contains("phase") || !t["phase"].is_string() || !kPhases.count(t["phase"].get<std::string>()))
            return "\"touch\" needs a \"phase\": began, moved, stationary, ended or canceled";
        if (!t.contains("x") || !t["x"].is_number() || !t.contains("y") || !t["y"].is_number())
            return "\"touch\" needs numbers \"x\" and \"y\" (pixels, origin bottom-left)";
        out.kind = TimelineEvent::Kind::Touch;
        out.touchId = t["id"].get<int>();
        out.phase = t["phase"].get<std::string>();
        if (out.phase == "cancelled") out.phase = "canceled";
        out.position = {t["x"].get<float>(), t["y"].get<float>()};
    } else if (e.contains("axis")) {
        const json& a = e["axis"];
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("value") ||
            !a["value"].is_number())
            return "\"axis\" needs {\"name\": text, \"value\": -1..1}";
        out.kind = TimelineEvent::Kind::Axis;
        out.name = a["name"].get<std::string>();
        out.value = std::clamp(a["value"].get<float>(), -1.0f, 1.0f);
    } else {
        const json& k = e["key"];
        if (!k.is_object() || !k.contains("name") || !k["name"].is_string() || !k.contains("down") ||
            !k["down"].is_boolean())
            return "\"key\" needs {\"name\": text, \"down\": true or false}";
        out.kind = TimelineEvent::Kind::Key;
        out.name = k["name"].get<std::string>();
        out.down = k["down"].get<bool>();
    }
    return {};
}
}  // namespace

std::optional<Timeline> Timeline::Load(const std::string& file, std::string& error) {
    auto text = Application::ReadAllBytes(file);
    if (!text) {
        error = fmt::format("{}: cannot read the timeline", file);
        return std::nullopt;
    }
    return FromText(*text, file, error);
}

std::optional<Timeline> Timeline::FromText(const std::string& text, const std::string& file, std::string& error) {
    json j;
    if (!SceneLoader::ParseJson(text, file, j, error)) return std::nullopt;
    if (!j.is_object() || !j.contains("events") || !j["events"].is_array()) {
        error = file + ": a timeline holds {\"events\": [...]}";
        return std::nullopt;
    }
    Timeline tl;
    for (size_t i = 0; i < j["events"].size(); ++i) {
        TimelineEvent ev;
        const std::string err = ReadEvent(j["events"][i], ev);
        if (!err.empty()) {
            error = fmt::format("{}: event {}: {}", file, i, err);
            return std::nullopt;
        }
        tl.events_.push_back(std::move(ev));
    }
    std::stable_sort(tl.events_.begin(), tl.events_.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.t < b.t; });
    return tl;
}

std::vector<TimelineEvent> Timeline::TakeDue(double now) {
    std::vector<TimelineEvent> due;
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) due.push_back(events_[next_++]);
    return due;
}
