#pragma once
// Builds scenes and prefab instances from the JSON files in assets/scenes and assets/prefabs.
// A file that is not valid JSON (or is too large or too deeply nested to be a real one), names an unknown component or field, gives a value of the wrong
// kind or references a missing object is refused with one error naming the file, the object path
// and the field; nothing is half-built.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Scene.hpp"

class SceneLoader {
public:
    // The scene "assets/scenes/<name>.json", not yet begun; nullptr and `error` on failure.
    static std::unique_ptr<Scene> Load(const std::string& name, std::string& error);
    // A scene from JSON text; `file` names it in errors.
    static std::unique_ptr<Scene> FromText(const std::string& name, const std::string& text,
                                           const std::string& file, std::string& error);
    // A copy of "assets/prefabs/<name>.json" in the running scene under `parent`, alive at once.
    static GameObject* Instantiate(const std::string& prefab, Scene& scene, Transform* parent,
                                   const Vector3& position, const Quaternion& rotation, std::string& error);

private:
    static std::unique_ptr<Scene> FromJson(const std::string& name, const nlohmann::json& j,
                                           const std::string& file, std::string& error);
};

// The path of a scene or prefab file in the assets folder.
std::string SceneFilePath(const std::string& name);
std::string PrefabFilePath(const std::string& name);
