#include "save/SettingsFile.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/core/Log.hpp"

using nlohmann::json;

namespace {
constexpr int kVersion = 1;

// A JSON number as a float; one too large for a float is infinite (Clamp takes care of it), not
// an undefined conversion.
float ToFloat(const json& j) {
    const double d = j.get<double>();
    if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(d) > std::numeric_limits<float>::max())
        return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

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

// Reads one number field; a field of the wrong kind keeps the default and names itself in `fault`.
void ReadNumber(const json& j, const char* name, float& into, std::string& fault) {
    if (!j.contains(name)) return;
    if (j[name].is_number()) into = ToFloat(j[name]);
    else if (fault.empty()) fault = fmt::format("\"{}\" is not a number", name);
}

void ReadLayouts(const json& j, PlayerSettings& s, std::string& fault) {
    if (!j.contains("layouts")) return;
    const json& layouts = j["layouts"];
    if (!layouts.is_object()) {
        fault = "\"layouts\" is not an object";
        return;
    }
    for (const auto& [aspect, positions] : layouts.items()) {
        if (!positions.is_object()) {
            if (fault.empty()) fault = fmt::format("layout {} is not an object", Log::Quote(aspect));
            continue;
        }
        for (const auto& [control, at] : positions.items()) {
            if (at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number())
                s.layouts[aspect][control] = Vector2(ToFloat(at[0]), ToFloat(at[1]));
            else if (fault.empty())
                fault = fmt::format("the position of {} is not two numbers", Log::Quote(control));
        }
    }
}

// The settings in `text`; `fault` says what was wrong when something was (empty when all was sound).
PlayerSettings Parse(const std::string& text, std::string& fault) {
    PlayerSettings s;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fault = "it is not a JSON object";
        return s;
    }
    ReadNumber(j, "musicVolume", s.musicVolume, fault);
    ReadNumber(j, "effectsVolume", s.effectsVolume, fault);
    ReadNumber(j, "deadZone", s.deadZone, fault);
    ReadNumber(j, "controlScale", s.controlScale, fault);
    ReadNumber(j, "controlOpacity", s.controlOpacity, fault);
    if (j.contains("leftHanded")) {
        if (j["leftHanded"].is_boolean()) s.leftHanded = j["leftHanded"].get<bool>();
        else if (fault.empty()) fault = "\"leftHanded\" is not true or false";
    }
    ReadLayouts(j, s, fault);
    // A damaged file gives the defaults whole, not a mix of its readable fields and defaults.
    if (!fault.empty()) return PlayerSettings{};
    s.Clamp();
    return s;
}
}  // namespace

std::string SettingsFile::Path() { return Application::persistentDataPath() + "/settings.json"; }

PlayerSettings SettingsFile::Load(const std::string& path) {
    const std::optional<std::string> text = Application::ReadAllBytes(path);
    // No file is the first run's normal state: the defaults, and nothing worth a line in the log.
    if (!text) return {};
    std::string fault;
    PlayerSettings s = Parse(*text, fault);
    if (!fault.empty()) Log::Writef("settings: {} is damaged ({}), using the defaults", Log::Quote(path), fault);
    return s;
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
