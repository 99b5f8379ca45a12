/*
 * Loads animator controllers from JSON assets and shares them by name. Load looks in a cache kept
 * for the whole process, then checks the name, reads the file and passes the JSON to FromJson,
 * where AnimatorControllerParser fills a new controller. Callers get it as const because one
 * object serves all users of that name.
 */
#include "platform/animation/AnimatorController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/animation/AnimatorControllerParser.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/core/Log.hpp"

namespace {
// A static inside the function is built on first use, so a Load during another file's static setup
// still finds a ready map.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}
}  // namespace

// Counts up from 1 for each controller built, including one whose parse then fails.
// AnimatorParameterName compares serials rather than addresses, since a freed address can be used
// again.
AnimatorController::AnimatorController() : serial([] {
    static uint64_t made = 0;
    return ++made;
}()) {}

// Only successes are cached; a name that failed is read from disk again on the next call.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name, std::string& error) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!Application::IsPlainAssetName(name)) {
        error = fmt::format("'{}' is not an animator controller name", Log::Quote(name));
        return nullptr;
    }
    const std::string file = Application::assetsPath() + "/animators/" + name + ".json";
    nlohmann::json j;
    switch (JsonFile::Load(file, j, error, JsonFile::kAsset)) {
        case JsonFile::Read::NoFile:
            error = fmt::format("{}: cannot read the animator controller '{}'", file, name);
            return nullptr;
        case JsonFile::Read::Refused: return nullptr;
        case JsonFile::Read::Done: break;
    }
    auto controller = FromJson(j, file, error);
    if (!controller) return nullptr;
    // Set before caching, while the controller is still writable; FromJson knows only the file's
    // path.
    controller->name = name;
    Cache()[name] = controller;
    return controller;
}

// On failure the half-filled controller is dropped with the pointer, so callers never see a
// partial one.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& file,
                                                                 std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorControllerParser parser(*controller, file);
    if (!parser.Parse(j)) {
        error = parser.error();
        return nullptr;
    }
    return controller;
}

// Empties only the map. A controller handed out earlier lives on while someone holds its pointer,
// and the next Load of that name builds another with a new serial.
void AnimatorController::ClearCache() { Cache().clear(); }

int AnimatorController::FindParameter(const std::string& n) const {
    auto it = parameterIndex_.find(n);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(const std::string& n) const {
    auto it = stateIndex_.find(n);
    return it == stateIndex_.end() ? -1 : it->second;
}

const char* ParameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
