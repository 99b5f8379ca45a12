#include "save/SettingsFile.hpp"

#include <fmt/ranges.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/core/Log.hpp"

using nlohmann::json;

namespace {
constexpr int kVersion = 1;

// A float to six digits, which is all a setting needs: 0.9, not 0.9000000357627869.
double Plain(float v) { return std::stod(fmt::format("{:.6g}", v)); }

json ToJson(PlayerSettings s) {
    s.Clamp();  // nothing that is not a number reaches the file
    json layouts = json::object();
    for (const auto& [aspect, positions] : s.layouts)
        for (const auto& [control, at] : positions) layouts[aspect][control] = {Plain(at.x), Plain(at.y)};
    return {{"version", kVersion},
            {"musicVolume", Plain(s.musicVolume)},
            {"effectsVolume", Plain(s.effectsVolume)},
            {"deadZone", Plain(s.deadZone)},
            {"controlScale", Plain(s.controlScale)},
            {"controlOpacity", Plain(s.controlOpacity)},
            {"leftHanded", s.leftHanded},
            {"layouts", layouts}};
}

// What reading found wrong. `damage` makes the whole file give the defaults; a number outside its
// range only keeps its own default and is named in `outside`; a moved control too far out for a
// place on screen to be held, or past the bounds of what is kept, is dropped (it stays where the
// level puts it) and counted. The layout refuses a place that is held but outside the safe area.
struct Faults {
    std::string damage;
    std::vector<std::string> outside;
    size_t positionsDropped = 0;
    size_t layoutsDropped = 0;
};

// The farthest place a position can hold; the layout itself refuses one off the screen.
constexpr double kFarthest = std::numeric_limits<float>::max();
// Longer than any layout key ("19.5:9 left-handed") or control name the game writes.
constexpr size_t kLongestName = 64;

bool Within(const json& v, double lo, double hi) { return v.get<double>() >= lo && v.get<double>() <= hi; }

void ReadNumber(const json& j, const char* name, float lo, float hi, float& into, Faults& faults) {
    if (!j.contains(name)) return;
    const json& v = j[name];
    if (!v.is_number()) {
        if (faults.damage.empty()) faults.damage = fmt::format("\"{}\" is not a number", name);
    } else if (Within(v, lo, hi)) {
        into = v.get<float>();
    } else {
        faults.outside.push_back(fmt::format("\"{}\" {} is outside {} to {}", name, v.get<double>(), lo, hi));
    }
}

// Reads the positions of one layout into `into`.
void ReadPositions(const std::string& aspect, const json& positions, ControlPositions& into, Faults& faults) {
    if (!positions.is_object()) {
        if (faults.damage.empty()) faults.damage = fmt::format("layout {} is not an object", Log::Quote(aspect));
        return;
    }
    for (const auto& [control, at] : positions.items()) {
        if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
            if (faults.damage.empty())
                faults.damage = fmt::format("the position of {} is not two numbers", Log::Quote(control));
        } else if (into.size() < PlayerSettings::kMaxLayoutControls && control.size() <= kLongestName &&
                   Within(at[0], -kFarthest, kFarthest) && Within(at[1], -kFarthest, kFarthest)) {
            into[control] = Vector2(at[0].get<float>(), at[1].get<float>());
        } else {
            ++faults.positionsDropped;
        }
    }
}

void ReadLayouts(const json& j, PlayerSettings& s, Faults& faults) {
    if (!j.contains("layouts")) return;
    const json& layouts = j["layouts"];
    if (!layouts.is_object()) {
        faults.damage = "\"layouts\" is not an object";
        return;
    }
    for (const auto& [aspect, positions] : layouts.items()) {
        if (s.layouts.size() < PlayerSettings::kMaxLayouts && aspect.size() <= kLongestName)
            ReadPositions(aspect, positions, s.layouts[aspect], faults);
        else
            ++faults.layoutsDropped;
    }
    if (faults.positionsDropped > 0)
        faults.outside.push_back(fmt::format("{} moved control(s) too far out or past {} a layout",
                                             faults.positionsDropped, PlayerSettings::kMaxLayoutControls));
    if (faults.layoutsDropped > 0)
        faults.outside.push_back(
            fmt::format("{} layout(s) past the first {}", faults.layoutsDropped, PlayerSettings::kMaxLayouts));
}

PlayerSettings FromJson(const json& j, const std::string& file) {
    PlayerSettings s;
    Faults faults;
    if (!j.is_object()) faults.damage = "it is not a JSON object";
    else {
        ReadNumber(j, "musicVolume", 0, 1, s.musicVolume, faults);
        ReadNumber(j, "effectsVolume", 0, 1, s.effectsVolume, faults);
        ReadNumber(j, "deadZone", 0, PlayerSettings::kMaxDeadZone, s.deadZone, faults);
        ReadNumber(j, "controlScale", PlayerSettings::kMinControlScale, PlayerSettings::kMaxControlScale,
                   s.controlScale, faults);
        ReadNumber(j, "controlOpacity", PlayerSettings::kMinControlOpacity, 1, s.controlOpacity, faults);
        if (j.contains("leftHanded")) {
            if (j["leftHanded"].is_boolean()) s.leftHanded = j["leftHanded"].get<bool>();
            else if (faults.damage.empty()) faults.damage = "\"leftHanded\" is not true or false";
        }
        ReadLayouts(j, s, faults);
    }
    // A damaged file gives the defaults whole, not a mix of its readable fields and defaults.
    if (!faults.damage.empty()) {
        Log::Writef("settings: {} is damaged ({}), using the defaults", Log::Quote(file), faults.damage);
        return PlayerSettings{};
    }
    if (!faults.outside.empty())
        Log::Writef("settings: {}: {}; those keep their defaults", Log::Quote(file), fmt::join(faults.outside, "; "));
    s.Clamp();
    return s;
}

// A file that is no JSON, or too large or too deep to be one the game wrote.
PlayerSettings Unreadable(const std::string& error) {
    Log::Writef("settings: the file is damaged, using the defaults: {}", error);
    return {};
}
}  // namespace

std::string SettingsFile::Path() { return Application::persistentDataPath() + "/settings.json"; }

PlayerSettings SettingsFile::Load(const std::string& path) {
    json j;
    std::string error;
    switch (JsonFile::Load(path, j, error, JsonFile::kSettings)) {
        // No file is the first run's normal state: the defaults, and nothing worth a line in the log.
        case JsonFile::Read::NoFile: return {};
        case JsonFile::Read::Refused: return Unreadable(error);
        case JsonFile::Read::Done: break;
    }
    return FromJson(j, path);
}

PlayerSettings SettingsFile::FromText(const std::string& text, const std::string& file) {
    json j;
    std::string error;
    if (!JsonFile::Parse(text, file, j, error, JsonFile::kSettings)) return Unreadable(error);
    return FromJson(j, file);
}

bool SettingsFile::Save(const std::string& path, const PlayerSettings& settings) {
    if (const std::string why = OwnFiles::WriteWhole(path, ToJson(settings).dump(2) + "\n"); !why.empty()) {
        Log::Writef("settings: {}, the old settings file is kept", why);
        return false;
    }
    return true;
}

const PlayerSettings& SettingsFile::Current() {
    const std::string path = Path();
    if (loadedFrom_ != path) {
        current_ = Load(path);
        loadedFrom_ = path;
        unwritten_ = false;  // a preview of another folder's settings is not written here
    }
    return current_;
}

void SettingsFile::Apply(const PlayerSettings& settings) {
    Preview(settings);
    Commit();
}

void SettingsFile::Commit() {
    if (!unwritten_) return;
    unwritten_ = false;
    Save(loadedFrom_, current_);
}

void SettingsFile::Preview(const PlayerSettings& settings) {
    current_ = settings;
    current_.Clamp();
    loadedFrom_ = Path();
    unwritten_ = true;
    // The ids first: a listener may unsubscribe itself or another while it is told.
    std::vector<int> ids;
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (int id : ids) {
        const auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        const Listener listener = it->second;  // kept alive even if it unsubscribes while running
        listener(current_);
    }
}

void SettingsFile::Change(const std::function<void(PlayerSettings&)>& edit) {
    PlayerSettings s = Current();
    edit(s);
    Apply(s);
}

void SettingsFile::Reset() { Apply(PlayerSettings{}); }

int SettingsFile::Subscribe(Listener listener) {
    const int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void SettingsFile::Unsubscribe(int id) { listeners_.erase(id); }

void SettingsFile::Forget() {
    loadedFrom_.clear();
    unwritten_ = false;
}
