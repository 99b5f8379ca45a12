/*
 * Turns the JSON advert settings into a struct that is either fully read or wholly default. Load
 * fetches the text from the package and hands it to Parse, which reads each kind of advert through
 * ReadKind and single values through Take. The error text steers the flow: while it is empty the
 * next part is read, and once it is filled the values read so far are dropped.
 */
#include "platform/app/HouseAdvertSettings.hpp"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "platform/app/Application.hpp"

namespace {
// Reads `key` of `from` into `out` when present; false when it holds the wrong kind of value.
template <typename T>
bool Take(const nlohmann::json& from, const char* key, T& out) {
    // A missing key is a success that leaves the default in `out`. The test must precede the
    // lookup, because operator[] on a const json object requires the key to exist.
    if (!from.contains(key)) return true;
    const nlohmann::json& v = from[key];
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
    } else {
        if (!v.is_number()) return false;
    }
    out = v.get<T>();
    return true;
}

std::string ReadKind(const nlohmann::json& from, const char* name, HouseAdvertSettings::Kind& kind) {
    if (!from.contains(name)) return {};
    const nlohmann::json& k = from[name];
    if (!k.is_object()) return std::string("\"") + name + "\" must be an object";
    std::string readiness = "ready";
    if (!Take(k, "readiness", readiness) || !Take(k, "fillDelaySeconds", kind.fillDelaySeconds) ||
        !Take(k, "placement", kind.placement) || !Take(k, "headline", kind.headline))
        return std::string("a value of \"") + name + "\" has the wrong kind";
    if (readiness == "ready") kind.readiness = AdReadiness::Ready;
    else if (readiness == "never") kind.readiness = AdReadiness::NeverReady;
    else if (readiness == "fails") kind.readiness = AdReadiness::FailsToShow;
    else return std::string("\"") + name + "\" readiness must be \"ready\", \"never\" or \"fails\"";
    if (kind.fillDelaySeconds < 0) return std::string("\"") + name + "\" fillDelaySeconds must not be negative";
    return {};
}
}  // namespace

HouseAdvertSettings HouseAdvertSettings::Parse(const std::string& text, std::string& error) {
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next test catches broken JSON as well as a list or a bare number.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (!j.is_object()) {
        error = "the advert settings are not a JSON object";
        return {};
    }
    HouseAdvertSettings s;
    // Assigning here also clears any older text the caller left in `error`.
    error = ReadKind(j, "banner", s.banner);
    if (error.empty()) error = ReadKind(j, "rewardedVideo", s.video);
    // ReadKind has already proved "rewardedVideo" to be an object. A length of 0 passes, -1 does
    // not.
    if (error.empty() && j.contains("rewardedVideo") &&
        (!Take(j["rewardedVideo"], "lengthSeconds", s.videoSeconds) || s.videoSeconds < 0))
        error = "\"rewardedVideo\" lengthSeconds must be a number of seconds";
    if (error.empty() && (!Take(j, "accountKey", s.accountKey) || !Take(j, "failMessage", s.failMessage)))
        error = "\"accountKey\" and \"failMessage\" must be texts";
    if (!error.empty()) return {};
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
