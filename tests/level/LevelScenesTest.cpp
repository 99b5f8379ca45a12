// Every level scene, built by the real loader, holds what the game relies on: one hero, one play
// camera, the enemy root with its groups (each later group woken by its own wave trigger), the
// gate and enemies pointing at that root, the countdown, the girl, and walk zones that join the
// hero's start to the gate.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyActive.hpp"
#include "enemies/EnemyTags.hpp"
#include "enemies/GateScript.hpp"
#include "input_camera/Toucham.hpp"
#include "level/GirlScript.hpp"
#include "level/TimeScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/runtime/GameServices.hpp"
#include "player/Hero.hpp"
#include "player/Layertriscript.hpp"

namespace {

// A rectangle on the ground plane with x0 <= x1 and z0 <= z1. Its edges belong to it, so boxes
// spanning x 0 to 4 and 4 to 8 touch at 4 if their z ranges also meet.
struct Box {
    float x0, x1, z0, z1;
    bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    bool Touches(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && z0 <= o.z1 && o.z0 <= z1; }
};

// The ground-plan footprint of every walk zone (they lie level and unturned).
std::vector<Box> WalkZones(Scene& scene) {
    std::vector<Box> out;
    for (Transform* root : scene.roots())
        for (Layertriscript* zone : root->gameObject().GetComponentsInChildren<Layertriscript>()) {
            BoxCollider* box = zone->GetComponent<BoxCollider>();
            // A zone without a box collider has no footprint and is left out.
            if (!box) continue;
            // The centre offset is added without rotation or scale, so a turned or scaled zone
            // would get the wrong rectangle. With c.x = 10 and a size of 4 along x, the half size
            // is 2 and the box runs from 8 to 12.
            const Vector3 c = zone->transform().position() + box->center;
            const Vector3 s = box->size * 0.5f;
            out.push_back({c.x - s.x, c.x + s.x, c.z - s.z, c.z + s.z});
        }
    return out;
}

// Whether one chain of touching walk zones leads from point a to point b.
bool Joined(const std::vector<Box>& zones, float ax, float az, float bx, float bz) {
    // A flood fill over the zones. Each is marked when it is pushed, so it enters the list at most
    // once and the loop must end even where zones touch in a ring.
    std::vector<bool> reached(zones.size(), false);
    std::vector<size_t> open;
    // Every zone over the start point is a seed, since zones may overlap there. If none contains
    // it, the list stays empty and the answer is false.
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].Contains(ax, az)) reached[i] = true, open.push_back(i);
    while (!open.empty()) {
        // Taking from the back makes the search depth first, but the order cannot change the
        // answer. With zones spanning x 0 to 4, 4 to 8 and 10 to 12 in one row, x = 1 reaches 7
        // but not 11, because of the gap from 8 to 10.
        const size_t i = open.back();
        open.pop_back();
        if (zones[i].Contains(bx, bz)) return true;
        for (size_t j = 0; j < zones.size(); ++j)
            if (!reached[j] && zones[i].Touches(zones[j])) reached[j] = true, open.push_back(j);
    }
    return false;
}

// Collects the components of one type under every scene root. The true argument asks for inactive
// objects as well, which matters because later enemy groups start asleep.
template <typename T>
std::vector<T*> All(Scene& scene) {
    std::vector<T*> out;
    for (Transform* root : scene.roots())
        for (T* c : root->gameObject().GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// Loads the scene named by the test parameter into a new engine. No test here runs a frame, so
// they judge the scene as the loader leaves it, with sleeping groups still asleep.
class LevelScenesTest : public ::testing::TestWithParam<std::string> {
protected:
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        static const bool registered = [] {
            RegisterPlatformComponents();
            RegisterGameComponents();
            return true;
        }();
        (void)registered;
        Application::SetAssetsPath(QM_ASSET_DIR);
        Log::SetEchoToStderr(false);
        Random::Seed(7);
        engine = std::make_unique<Engine>();
        AddGameServices(*engine, true);
        engine->SetSceneLoader([](const std::string& name, std::string& error) { return SceneLoader::Load(name, error); });
        ASSERT_TRUE(engine->LoadSceneNow(GetParam())) << (Log::Lines().empty() ? "" : Log::Lines().back());
    }
    Scene& scene() { return *engine->scene(); }
};

TEST_P(LevelScenesTest, HoldsOneHeroOneCameraTheCountdownAndTheGirl) {
    const auto heroes = GameObject::FindGameObjectsWithTag("Player");
    // The count is asserted before the first element is used, so an empty result ends the test and
    // is never indexed.
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_NE(heroes[0]->GetComponent<Hero>(), nullptr);
    const auto cameras = GameObject::FindGameObjectsWithTag("MainCamera");
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_NE(cameras[0]->GetComponent<Toucham>(), nullptr);
    const auto girls = GameObject::FindGameObjectsWithTag("Girl");
    ASSERT_EQ(girls.size(), 1u);
    EXPECT_NE(girls[0]->GetComponent<GirlScript>(), nullptr);
    const auto clocks = All<TimeScript>(scene());
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_GT(clocks[0]->DurTime, 0.0f);
}

TEST_P(LevelScenesTest, EveryEnemyStandsInAGroupUnderTheRootTheGateWaitsFor) {
    const auto gates = All<GateScript>(scene());
    ASSERT_EQ(gates.size(), 1u);
    // This root is what the gate watches; the enemies and groups below are compared with this very
    // pointer, not with an object name.
    Transform* root = gates[0]->EnemyTransform.get();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->children().empty());
    int enemies = 0;
    for (Enemy* e : All<Enemy>(scene())) {
        if (!IsEnemyTag(e->gameObject().tag)) continue;  // the girl's brute of the lost level
        ++enemies;
        EXPECT_EQ(e->EnemyTransform.get(), root) << e->gameObject().name;
        // The required nesting is root, group, enemy. An enemy placed directly under the root, or
        // one level deeper, fails the parent checks.
        Transform* group = e->transform().parent();
        ASSERT_NE(group, nullptr) << e->gameObject().name;
        EXPECT_EQ(group->parent(), root) << e->gameObject().name;
    }
    // Without this a scene with no tagged enemy would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(enemies, 0);
    // A group without children gives the hero nothing to kill, yet it still counts as a child of
    // the root.
    for (Transform* group : root->children()) EXPECT_FALSE(group->children().empty()) << group->gameObject().name;
}

TEST_P(LevelScenesTest, EverySleepingGroupIsWokenByItsOwnWaveTrigger) {
    // A group nobody wakes keeps the gate shut for good.
    Transform* root = All<GateScript>(scene())[0]->EnemyTransform.get();
    // Maps each woken group to the trigger that wakes it. emplace refuses a key that is already
    // present, which is how two triggers for one group are caught.
    std::map<GameObject*, std::string> wokenBy;
    for (EnemyActive* trigger : All<EnemyActive>(scene())) {
        const std::string& name = trigger->gameObject().name;
        // Every trigger component carries all six fields, and the object's name decides which one
        // counts. SubEnemyTrigger5 gives n = 5 and so fields[3], which is SubEnemies5.
        const Ref<GameObject>* fields[] = {&trigger->SubEnemies2, &trigger->SubEnemies3, &trigger->SubEnemies4,
                                           &trigger->SubEnemies5, &trigger->SubEnemies6, &trigger->SubEnemies7};
        for (int n = 2; n <= 7; ++n)
            if (name == "SubEnemyTrigger" + std::to_string(n)) {
                GameObject* group = fields[n - 2]->get();
                ASSERT_NE(group, nullptr) << name;
                EXPECT_EQ(group->transform().parent(), root) << name;
                EXPECT_TRUE(wokenBy.emplace(group, name).second) << name << " wakes a group already woken";
            }
    }
    for (Transform* group : root->children()) {
        // The comparison works both ways: a sleeping group without a trigger fails, and so does a
        // trigger pointing at a group that is already awake.
        const bool asleep = !group->gameObject().activeSelf();
        EXPECT_EQ(asleep, wokenBy.count(&group->gameObject()) == 1) << group->gameObject().name;
    }
}

TEST_P(LevelScenesTest, WalkZonesJoinTheHerosStartToTheGate) {
    const std::vector<Box> zones = WalkZones(scene());
    const Vector3 hero = GameObject::FindWithTag("Player")->transform().position();
    const Vector3 gate = All<GateScript>(scene())[0]->transform().position();
    const Vector3 girl = GameObject::FindWithTag("Girl")->transform().position();
    // Where the hero stands to strike the gate: in front of it, away from the girl.
    Vector3 away = gate - girl;
    // Height is dropped so that the 1.5 units below are measured along the ground.
    away.y = 0;
    const float len = std::sqrt(away.x * away.x + away.z * away.z);
    // The length is a divisor below, so a girl standing exactly on the gate's spot has to stop the
    // test here.
    ASSERT_GT(len, 0.0f);
    // Dividing by the length gives a unit direction. With the gate at z = 0 and the girl at z = 4
    // on the same x, away.z is -4, len is 4 and the strike point lies at z = -1.5.
    const float fx = gate.x + away.x / len * 1.5f, fz = gate.z + away.z / len * 1.5f;
    EXPECT_TRUE(Joined(zones, hero.x, hero.z, fx, fz));
}

// The last argument names each test case after its scene, so a failure shows which level is
// broken. Such names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScenesTest,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9", "Level10"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
