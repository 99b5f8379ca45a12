/*
 * Loads scene files and prefab instances by checking the name, reading the JSON and handing each
 * entry to a SceneBuilder. Load and FromText meet in FromJson, which fills a new Scene of its own,
 * so a failure simply discards it. Instantiate builds into a scene that already exists and has to
 * destroy what it added when a step fails. Both routes build, resolve references and only then
 * apply the active flags.
 */
#include "platform/assets/SceneLoader.hpp"

#include <fmt/format.h>

#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/assets/SceneBuilder.hpp"
#include "platform/core/Log.hpp"

// Both paths take the name as given, so callers first ask Application::IsPlainAssetName.
std::string SceneFilePath(const std::string& name) { return Application::assetsPath() + "/scenes/" + name + ".json"; }
std::string PrefabFilePath(const std::string& name) { return Application::assetsPath() + "/prefabs/" + name + ".json"; }

std::unique_ptr<Scene> SceneLoader::FromText(const std::string& name, const std::string& text, const std::string& file,
                                             std::string& error) {
    nlohmann::json j;
    if (!JsonFile::Parse(text, file, j, error, JsonFile::kAsset)) return nullptr;
    return FromJson(name, j, file, error);
}

std::unique_ptr<Scene> SceneLoader::FromJson(const std::string& name, const nlohmann::json& j, const std::string& file,
                                             std::string& error) {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        error = Log::Quote(file) + ": a scene file holds {\"objects\": [...]}";
        return nullptr;
    }
    // A misspelt or extra top-level key is refused instead of being silently ignored.
    for (auto& [key, v] : j.items())
        if (key != "objects") {
            error = fmt::format("{}: unknown key '{}'", Log::Quote(file), Log::Quote(key));
            return nullptr;
        }
    auto scene = std::make_unique<Scene>(name);
    SceneBuilder builder(*scene, file);
    // An empty list is valid and gives an empty scene.
    for (const auto& o : j["objects"]) {
        if (!builder.BuildObject(o, nullptr, "")) {
            error = builder.error();
            return nullptr;
        }
    }
    // Waits for the whole list, since an object may refer to one in a later entry.
    if (!builder.ResolveAll()) {
        error = builder.error();
        return nullptr;
    }
    builder.ApplyActiveFlags();
    return scene;
}

std::unique_ptr<Scene> SceneLoader::Load(const std::string& name, std::string& error) {
    if (!Application::IsPlainAssetName(name)) {
        error = fmt::format("'{}' is not a scene name", Log::Quote(name));
        return nullptr;
    }
    const std::string file = SceneFilePath(name);
    nlohmann::json j;
    switch (JsonFile::Load(file, j, error, JsonFile::kAsset)) {
        case JsonFile::Read::NoFile:
            error = fmt::format("No scene '{}' ({} cannot be read)", Log::Quote(name), Log::Quote(file));
            return nullptr;
        // JsonFile::Load has already put the reason in `error`.
        case JsonFile::Read::Refused: return nullptr;
        case JsonFile::Read::Done: break;
    }
    return FromJson(name, j, file, error);
}

GameObject* SceneLoader::Instantiate(const std::string& prefab, Scene& scene, Transform* parent,
                                     const Vector3& position, const Quaternion& rotation, std::string& error) {
    if (!Application::IsPlainAssetName(prefab)) {
        error = fmt::format("'{}' is not a prefab name", Log::Quote(prefab));
        return nullptr;
    }
    SceneBuilder builder(scene, "(instantiate)");
    // Wrapping the name in an entry sends it down the same path as a prefab placed in a scene
    // file, with the same checks and depth limit.
    nlohmann::json entry = {{"prefab", prefab}};
    GameObject* root = builder.BuildObject(entry, parent, parent ? ObjectPath(parent->gameObject()) : "");
    if (root && builder.ResolveAll()) {
        // Replaces the root's own position and rotation before anything is switched on, so the
        // objects wake in their final place.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        builder.ApplyActiveFlags();
        return root;
    }
    // Filled in both cases, whether building or resolving failed.
    error = builder.error();
    // Take back whatever was half-built; it never came alive.
    if (GameObject* first = builder.firstCreated()) Destroy(*first);
    return nullptr;
}
