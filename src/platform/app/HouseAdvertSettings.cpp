#include "platform/app/HouseAdvertSettings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"

namespace {
using nlohmann::json;

// The seconds a real advert takes: no fill waits an hour, no rewarded video runs ten minutes.
constexpr double kLongestFill = 3600;
constexpr double kLongestVideo = 600;

// What reading found wrong: `damage` makes the whole file give its defaults; a number or a text
// out of its range only keeps its own default and is named in `outside`.
struct Faults {
    std::string damage;
    std::string outside;
    void Outside(const std::string& what) { outside += (outside.empty() ? "" : "; ") + what; }
};

// A headline fits its line on the banner and the video; the other texts are keys and a message.
constexpr size_t kLongestHeadline = 60;
constexpr size_t kLongestText = 200;

size_t Characters(const std::string& utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// How a reading names the value `key` of the object `where` ("" at the top): "banner" headline.
std::string Name(const char* where, const char* key) {
    return *where ? fmt::format("\"{}\" {}", where, key) : fmt::format("\"{}\"", key);
}

// Reads the text `key` of `from` into `out` when present and no longer than `most` characters.
void TakeText(const json& from, const char* where, const char* key, size_t most, std::string& out, Faults& faults) {
    if (!from.contains(key)) return;
    if (!from[key].is_string()) {
        if (faults.damage.empty()) faults.damage = Name(where, key) + " must be a text";
        return;
    }
    const std::string& text = from[key].get_ref<const std::string&>();
    if (Characters(text) <= most) {
        out = text;
        return;
    }
    faults.Outside(fmt::format("{} is longer than {} characters, so it keeps its default", Name(where, key), most));
}

// Reads the number `key` of `from` into `out` when present and within 0 to `most`.
void TakeSeconds(const json& from, const char* where, const char* key, double most, float& out, Faults& faults) {
    if (!from.contains(key)) return;
    const json& v = from[key];
    if (!v.is_number()) {
        if (faults.damage.empty()) faults.damage = Name(where, key) + " must be a number of seconds";
        return;
    }
    const double seconds = v.get<double>();
    if (seconds >= 0 && seconds <= most) {
        out = static_cast<float>(seconds);
        return;
    }
    faults.Outside(
        fmt::format("{} {} is outside 0 to {}, so it keeps its default {}", Name(where, key), seconds, most, out));
}

void ReadKind(const json& from, const char* name, HouseAdvertSettings::Kind& kind, Faults& faults) {
    if (!from.contains(name)) return;
    const json& k = from[name];
    if (!k.is_object()) {
        if (faults.damage.empty()) faults.damage = fmt::format("\"{}\" must be an object", name);
        return;
    }
    std::string readiness = "ready";
    TakeText(k, name, "readiness", kLongestText, readiness, faults);
    TakeText(k, name, "placement", kLongestText, kind.placement, faults);
    TakeText(k, name, "headline", kLongestHeadline, kind.headline, faults);
    TakeSeconds(k, name, "fillDelaySeconds", kLongestFill, kind.fillDelaySeconds, faults);
    if (readiness == "ready") kind.readiness = AdReadiness::Ready;
    else if (readiness == "never") kind.readiness = AdReadiness::NeverReady;
    else if (readiness == "fails") kind.readiness = AdReadiness::FailsToShow;
    else if (faults.damage.empty())
        faults.damage = fmt::format("\"{}\" readiness must be \"ready\", \"never\" or \"fails\"", name);
}
}  // namespace

HouseAdvertSettings HouseAdvertSettings::Parse(const std::string& text, std::string& error) {
    error.clear();
    json j;
    std::string unreadable;
    if (!JsonFile::Parse(text, "the advert settings", j, unreadable, JsonFile::kSettings)) {
        error = unreadable + ", so every advert setting keeps its default";
        return {};
    }
    if (!j.is_object()) {
        error = "the advert settings are not a JSON object, so every advert setting keeps its default";
        return {};
    }
    HouseAdvertSettings s;
    Faults faults;
    ReadKind(j, "banner", s.banner, faults);
    ReadKind(j, "rewardedVideo", s.video, faults);
    if (j.contains("rewardedVideo") && j["rewardedVideo"].is_object())
        TakeSeconds(j["rewardedVideo"], "rewardedVideo", "lengthSeconds", kLongestVideo, s.videoSeconds, faults);
    TakeText(j, "", "accountKey", kLongestText, s.accountKey, faults);
    TakeText(j, "", "failMessage", kLongestText, s.failMessage, faults);
    if (!faults.damage.empty()) {
        error = faults.damage + ", so every advert setting keeps its default";
        return {};
    }
    error = faults.outside;
    return s;
}

HouseAdvertSettings HouseAdvertSettings::Load(std::string& error) {
    const std::string url = Application::streamingAssetsUrl() + "/settings/adverts.json";
    const std::optional<std::string> text = Application::ReadUrl(url, error);
    if (!text) return {};
    HouseAdvertSettings s = Parse(*text, error);
    if (!error.empty()) error += " (" + url + ")";
    return s;
}
