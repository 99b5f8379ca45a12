#pragma once
// The hero's test level with an enemy root: groups of enemy prefabs placed around the hero, the
// orbit camera (whose slow-motion flag the kills raise) and any extra volumes a test needs.
#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../player/LevelFixture.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyHealth.hpp"
#include "platform/audio/AudioSystem.hpp"

// One enemy: its prefab, where it stands, and a tag other than its prefab's when set.
struct EnemyAt {
    std::string prefab;
    Vector3 at;
    std::string tag = "";
};

struct EnemyLevelOptions {
    std::string sceneName = "Level";
    // The groups under the enemy root, "Group0", "Group1", ...; each enemy is "E<i>" in its group.
    std::vector<std::vector<EnemyAt>> groups;
    std::vector<bool> groupActive;  // groups left inactive until woken (all active when empty)
    nlohmann::json extraObjects = nlohmann::json::array();
    bool walkZone = true;
};

class EnemyLevel {
public:
    explicit EnemyLevel(const EnemyLevelOptions& o) : level(Options(o)) {}

    // Frames of one 0.02 s real step each.
    void Frames(int n) { level.Frames(n); }
    // Runs frames until `seconds` of scaled game time have passed.
    void GameSeconds(double seconds) {
        const double end = Time::time() + seconds - 1e-9;
        while (Time::time() < end) level.Frames(1);
    }
    GameObject* Find(const std::string& path) { return level.engine.scene()->FindByPath(path); }
    Enemy& enemy(int group, int index) { return *Object(group, index).GetComponent<Enemy>(); }
    EnemyHealth& health(int group, int index) { return *Object(group, index).GetComponent<EnemyHealth>(); }
    GameObject& Object(int group, int index) {
        GameObject* go = Find(EnemyPath(group, index));
        if (!go) throw std::runtime_error(fmt::format("no enemy {}", EnemyPath(group, index)));
        return *go;
    }
    static std::string EnemyPath(int group, int index) {
        return fmt::format("Enemies/Group{}/E{}", group, index);
    }
    // The one-shot clips played since the last ClearSounds, oldest first.
    std::vector<std::string> OneShots() {
        std::vector<std::string> out;
        for (const AudioEvent& e : level.engine.GetSubsystem<AudioSystem>()->events())
            if (e.action == "oneshot") out.push_back(e.clip);
        return out;
    }
    void ClearSounds() { level.engine.GetSubsystem<AudioSystem>()->ClearEvents(); }

    LevelFixture level;

private:
    static LevelOptions Options(const EnemyLevelOptions& o) {
        using nlohmann::json;
        LevelOptions lo;
        lo.sceneName = o.sceneName;
        lo.orbitCamera = true;
        lo.walkZone = o.walkZone;
        lo.extraObjects = o.extraObjects;
        json groups = json::array();
        for (size_t g = 0; g < o.groups.size(); ++g) {
            json enemies = json::array();
            for (size_t i = 0; i < o.groups[g].size(); ++i) {
                const EnemyAt& e = o.groups[g][i];
                json instance = {{"prefab", e.prefab},
                                 {"name", fmt::format("E{}", i)},
                                 {"position", {e.at.x, e.at.y, e.at.z}},
                                 {"overrides",
                                  {{".", {{"Enemy", {{"EnemyTransform", "Enemies"}, {"AlertText", "Canvas/AlertText"},
                                                     {"AlertImage", "Canvas/AlertImage"}}}}}}}};
                if (!e.tag.empty()) instance["tag"] = e.tag;
                enemies.push_back(instance);
            }
            const bool active = g >= o.groupActive.size() || o.groupActive[g];
            groups.push_back({{"name", fmt::format("Group{}", g)}, {"active", active}, {"children", enemies}});
        }
        lo.extraObjects.push_back({{"name", "Enemies"}, {"children", groups}});
        return lo;
    }
};

// A seed after which the next Random::Range(1, 3) gives `draw`: the kill's slow-motion draw.
inline uint32_t SeedDrawing(int draw) {
    for (uint32_t s = 1;; ++s) {
        Random::Seed(s);
        if (Random::Range(1, 3) == draw) return s;
    }
}

// Kills the enemy by one sword blow, the kill's slow-motion draw fixed to `draw`.
inline void KillWithDraw(EnemyHealth& health, int draw) {
    Random::Seed(SeedDrawing(draw));
    health.TakeDamagebyPlayer(1000);
}
