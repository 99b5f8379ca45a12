/*
 * Checks that a bad animator controller is refused with an error that leads to the mistake, at
 * three levels: parsed JSON, a scene that names a controller, and a file on disk. The first test
 * patches one small valid controller in many ways and compares the messages. The scene test also
 * loads a sound controller, so its refusals can't come from the scene text itself. The assets path
 * is shared by the whole process, so a test that points it elsewhere has to put it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "animation/AnimationHarness.hpp"
#include "platform/animation/Register.hpp"
#include "platform/assets/SceneLoader.hpp"

namespace {
// A controller that loads, with `patch` merged over it.
nlohmann::json Base() {
    // Kept minimal but complete, with a trigger, a bool, a clip, a state without a clip, one with
    // a clip, and a transition joining them, so each patch below has something to break.
    return nlohmann::json::parse(R"({
      "parameters": [{"name": "Run", "type": "trigger"}, {"name": "alert", "type": "bool"}],
      "clips": {"stride": {"joints": {"Leg": [{"t": 0, "rot": [20, 0, 0]}]}}},
      "states": [{"name": "idle", "loop": true}, {"name": "run", "clip": "stride", "loop": true}],
      "transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "Run"}]}]
    })");
}
}  // namespace

TEST(AnimatorControllerLoad, AMalformedControllerIsRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* patch;
        const char* entry;
    };
    // A merge patch replaces arrays whole but merges objects key by key. A row giving "states"
    // therefore drops "run" as well, leaving the base transition without its target, and the
    // message must still name the faulty state.
    const Case cases[] = {
        {R"({"transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "Rnu"}]}]})",
         "transitions[0] (idle -> run) conditions[0]: unknown parameter 'Rnu'"},
        {R"({"transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "alert", "mode": "greater", "value": 1}]}]})",
         "mode 'greater' does not suit the bool 'alert'"},
        {R"({"transitions": [{"from": "idle", "to": "walk", "conditions": [{"parameter": "Run"}]}]})",
         "transitions[0] (idle -> walk): 'to' names no state"},
        {R"({"transitions": [{"from": "any", "to": "run"}]})", "needs conditions or an exit time"},
        {R"({"states": [{"name": "idle", "lenght": 2}]})", "states[0] 'idle': unknown key 'lenght'"},
        {R"({"states": [{"name": "idle", "clip": "strid"}]})", "states[0] 'idle': 'clip' names no clip"},
        {R"({"states": [{"name": "idle"}, {"name": "idle"}]})", "states[1] 'idle': is declared twice"},
        {R"({"states": [{"name": "idle", "length": 0}]})", "'length' must be"},
        {R"({"states": [{"name": "idle", "events": [{"time": 1.5, "function": "Step"}]}]})",
         "states[0] 'idle' events[0]: 'time' must be"},
        {R"({"parameters": [{"name": "Run", "type": "number"}]})", "parameters[0] 'Run': 'type' must be"},
        {R"({"clips": {"stride": {"joints": {"Leg": [{"t": 0, "rot": [20, 0]}]}}}})",
         "clips 'stride' joint 'Leg' key 0: 'rot' must be"},
    };
    std::string error;
    // The unpatched controller has to load, or the refusals below would prove nothing about the
    // patches.
    ASSERT_TRUE(AnimatorController::FromJson(Base(), "Fighter.json", error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        nlohmann::json j = Base();
        j.merge_patch(nlohmann::json::parse(c.patch));
        // Cleared so that a message from the row before can't satisfy the checks.
        error.clear();
        EXPECT_FALSE(AnimatorController::FromJson(j, "Fighter.json", error));
        // Searching backwards from position 0 can match only at the very start, so the file name
        // has to lead the message.
        EXPECT_EQ(error.rfind("Fighter.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.entry), std::string::npos) << error;
    }
}

TEST(AnimatorControllerLoad, ASceneWhoseAnimatorNamesABrokenOrMissingControllerDoesNotLoad) {
    CoreHarness h;
    Application::SetAssetsPath(QM_ASSET_DIR);
    // Done before any scene is read, so that the loader can resolve the "Animator" type by name.
    RegisterAnimationComponents();
    for (const char* name : {"test_broken", "test_missing"}) {
        SCOPED_TRACE(name);
        // Doubled braces come out of fmt as single ones, and the lone pair takes the controller's
        // name.
        const std::string text = fmt::format(
            R"({{"objects": [{{"name": "Zombie", "components": [{{"type": "Animator", "controller": "{}"}}]}}]}})", name);
        std::string error;
        EXPECT_FALSE(SceneLoader::FromText("Level", text, "Level.json", error));
        EXPECT_NE(error.find(std::string("animators/") + name + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find("controller"), std::string::npos) << error;
    }
    std::string error;
    auto fine = SceneLoader::FromText(
        "Level", R"({"objects": [{"name": "Zombie", "components": [{"type": "Animator", "controller": "test_fighter"}]}]})",
        "Level.json", error);
    ASSERT_TRUE(fine) << error;
    // No frame has run yet, so the animator must already report its starting state right after
    // loading.
    EXPECT_EQ(fine->Find("Zombie")->GetComponent<Animator>()->currentStateName(), "idle");
}

TEST(AnimatorControllerLoad, AControllerNestedPastAnyRealOneIsRefusedNamingTheFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qm_deep_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "animators");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(dir / "animators" / "Deep.json")
        << R"({"parameters": [], "clips": )" << std::string(100'000, '[') << std::string(100'000, ']') << "}";
    Application::SetAssetsPath(dir.string());
    std::string error;
    EXPECT_EQ(AnimatorController::Load("Deep", error), nullptr);
    EXPECT_NE(error.find("animators/Deep.json: refused, nested deeper than 64 levels"), std::string::npos) << error;
    // The checks above are EXPECT, not ASSERT, so a failure still reaches this reset and the
    // removal of the folder.
    Application::SetAssetsPath(QM_ASSET_DIR);
    std::filesystem::remove_all(dir);
}
