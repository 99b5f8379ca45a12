/*
 * Reads scene and prefab files and turns them into live objects, with SceneBuilder doing the
 * construction. A scene goes from name to path to text to JSON tree to a new Scene, while a prefab
 * is added to a scene that already exists. Both follow one order: build the objects, resolve their
 * references, then apply the active flags. A failure at any stage fills the error string and
 * returns nullptr.
 */
#include "platform/assets/SceneLoader.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "platform/app/Application.hpp"
#include "platform/assets/SceneBuilder.hpp"

std::string SceneFilePath(const std::string& name) { return Application::assetsPath() + "/scenes/" + name + ".json"; }
std::string PrefabFilePath(const std::string& name) { return Application::assetsPath() + "/prefabs/" + name + ".json"; }

bool SceneLoader::ParseJson(const std::string& text, const std::string& file, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        const size_t upTo = std::min<size_t>(e.byte, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        std::string what = e.what();
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        error = fmt::format("{}: line {}: not valid JSON: {}", file, line, what);
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Numbers out of range and the like: valid syntax, but not a value we can hold.
        error = fmt::format("{}: not readable JSON: {}", file, e.what());
        return false;
    }
}

std::unique_ptr<Scene> SceneLoader::FromText(const std::string& name, const std::string& text, const std::string& file,
                                             std::string& error) {
    nlohmann::json j;
    if (!ParseJson(text, file, j, error)) return nullptr;
    // The order matters: indexing a non-object throws, and indexing a missing key would insert it.
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        error = file + ": a scene file holds {\"objects\": [...]}";
        return nullptr;
    }
    for (auto& [key, v] : j.items())
        if (key != "objects") {
            error = fmt::format("{}: unknown key '{}'", file, key);
            return nullptr;
        }
    auto scene = std::make_unique<Scene>(name);
    SceneBuilder builder(*scene, file);
    for (auto& o : j["objects"]) {
        if (!builder.BuildObject(o, nullptr, "")) {
            error = builder.error();
            return nullptr;
        }
    }
    // References wait until the whole array is built, since an object may point to one listed
    // after it.
    if (!builder.ResolveAll()) {
        error = builder.error();
        return nullptr;
    }
    builder.ApplyActiveFlags();
    return scene;
}

std::unique_ptr<Scene> SceneLoader::Load(const std::string& name, std::string& error) {
    if (!Application::IsPlainAssetName(name)) {
        error = fmt::format("'{}' is not a scene name", name);
        return nullptr;
    }
    const std::string file = SceneFilePath(name);
    auto text = Application::ReadAllBytes(file);
    if (!text) {
        error = fmt::format("No scene '{}' ({} cannot be read)", name, file);
        return nullptr;
    }
    return FromText(name, *text, file, error);
}

GameObject* SceneLoader::Instantiate(const std::string& prefab, Scene& scene, Transform* parent,
                                     const Vector3& position, const Quaternion& rotation, std::string& error) {
    if (!Application::IsPlainAssetName(prefab)) {
        error = fmt::format("'{}' is not a prefab name", prefab);
        return nullptr;
    }
    SceneBuilder builder(scene, "(instantiate)");
    nlohmann::json entry = {{"prefab", prefab}};
    GameObject* root = builder.BuildObject(entry, parent, parent ? ObjectPath(parent->gameObject()) : "");
    if (root && builder.ResolveAll()) {
        // The placement comes before the active flags, so the object is already in position when
        // it becomes active.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        builder.ApplyActiveFlags();
        return root;
    }
    // When nothing was created, firstCreated() is null and there is nothing to destroy.
    error = builder.error();
    // Take back whatever was half-built; it never came alive.
    if (GameObject* first = builder.firstCreated()) Destroy(*first);
    return nullptr;
}
