#pragma once
// Turns one scene or prefab JSON tree into objects, reading fields as it goes and resolving the
// references once everything exists.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Scene.hpp"

class SceneBuilder final : public RefResolver {
public:
    SceneBuilder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    // Builds one object entry (and its children) under `parent`; false on the first error.
    GameObject* BuildObject(const nlohmann::json& j, Transform* parent, const std::string& parentPath);
    // Runs every queued reference step; false on the first error.
    bool ResolveAll();
    const std::string& error() const { return error_; }
    // Gives every built object the active flag its entry asked for (they are built inactive).
    void ApplyActiveFlags();
    // The first object this builder made (what to take back when a build fails half-way).
    GameObject* firstCreated() const { return activeOrder_.empty() ? nullptr : activeOrder_.front(); }

    void Defer(std::function<std::string()> step) override;
    GameObject* FindByPath(const std::string& path) const override;

private:
    bool Fail(const std::string& objectPath, const std::string& what);
    bool ApplyCommon(GameObject& go, const nlohmann::json& j, const std::string& path, bool isOverride);
    bool ReadComponent(GameObject& go, const nlohmann::json& c, const std::string& path);
    bool ReadFields(Component& comp, const nlohmann::json& c, const std::string& path);
    GameObject* BuildPrefabInstance(const nlohmann::json& j, Transform* parent, const std::string& parentPath);
    bool ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& rootPath);

    struct Step {
        std::function<std::string()> run;
        std::string file;
        std::string objectPath;
        GameObject* base;  // "./" paths start here
    };
    Scene& scene_;
    std::string file_;
    std::string currentPath_;
    GameObject* currentBase_ = nullptr;
    std::vector<Step> steps_;
    std::vector<GameObject*> activeOrder_;  // build order: parents before children
    std::unordered_map<GameObject*, bool> pendingActive_;
    std::string error_;
    int prefabDepth_ = 0;
};
