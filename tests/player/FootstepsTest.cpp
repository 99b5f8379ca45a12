/*
 * Checks the hero's step sounds in two ways. The first test runs him over the fixture's ground and
 * compares the recorded audio events with the distance covered, once for each ground sound. The
 * second loads the ten real levels without playing them and checks that the ground names listed in
 * Footsteps match objects in the scene.
 */
#include <map>

#include "GameComponents.hpp"
#include "LevelFixture.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/physics/Collider.hpp"
#include "player/Footsteps.hpp"

namespace {
// The step sounds played on the hero, clip by clip.
std::map<std::string, int> Steps(LevelFixture& level) {
    // The events are not cleared here, so the counts cover everything since the engine started.
    std::map<std::string, int> steps;
    for (const AudioEvent& e : level.engine.GetSubsystem<AudioSystem>()->events())
        if (e.action == "oneshot" && e.source == "Player" && e.clip.starts_with("Step")) ++steps[e.clip];
    return steps;
}
}  // namespace

TEST(Footsteps, RunningSoundsAStepEachStrideInTheSoundOfTheGroundUnderfoot) {
    const struct {
        std::vector<std::string> boards, stone;
        const char* clip;
    } cases[] = {{{}, {}, "StepMud"}, {{"Ground"}, {}, "StepBoards"}, {{"Log"}, {"Ground"}, "StepStone"}};
    // The hero runs on the object named Ground in each row. The last row also lists Log as boards,
    // so the choice must come from the name underfoot and not from which list is filled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        LevelFixture level;
        Footsteps& steps = *level.Find("Player").GetComponent<Footsteps>();
        steps.BoardGrounds = c.boards;
        steps.StoneGrounds = c.stone;
        level.Frames(50);
        EXPECT_TRUE(Steps(level).empty()) << "standing still is silent";
        Input::SetAxis("Vertical", 1);
        level.Frames(50);  // about 12 m of running
        // The z position stands for the distance run, which holds because he starts at about z 0.
        const float ran = level.heroPosition().z;
        Input::SetAxis("Vertical", 0);
        const std::map<std::string, int> heard = Steps(level);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard.begin()->first, c.clip);
        // One step of slack covers the unfinished stride at either end of the run.
        EXPECT_NEAR(heard.begin()->second, ran / steps.Stride, 1.0f);
    }
}

TEST(Footsteps, EveryGroundALevelNamesIsOneOfItsGrounds) {
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "Level" + std::to_string(n);
        SCOPED_TRACE(name);
        Engine engine;
        RegisterPlatformComponents();
        RegisterGameComponents();
        AddGameServices(engine, /*recordAudio=*/true);
        Application::SetAssetsPath(QM_ASSET_DIR);
        std::string error;
        auto scene = SceneLoader::Load(name, error);
        ASSERT_TRUE(scene) << error;
        const Footsteps* steps = scene->Find("Player")->GetComponent<Footsteps>();
        ASSERT_TRUE(steps);
        // One filled list is enough; with both empty, the first test's mud sound would be heard
        // everywhere.
        EXPECT_FALSE(steps->BoardGrounds.empty() && steps->StoneGrounds.empty()) << "a level of nothing but mud";
        for (const auto* names : {&steps->BoardGrounds, &steps->StoneGrounds})
            for (const std::string& ground : *names) {
                const GameObject* go = scene->FindByPath("Ground/" + ground);
                ASSERT_TRUE(go) << ground;
                EXPECT_EQ(go->layer, LayerFromName("Ground")) << ground;
                EXPECT_TRUE(go->GetComponent<Collider>()) << ground;
            }
    }
}
