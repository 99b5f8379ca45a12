/*
 * Runs scene and prefab JSON through the scene loader and checks what comes out: a tree of objects
 * with their fields and references, or a refusal whose message says where the fault lies. The
 * fixture writes files into a temporary assets folder and installs the loader in an engine, so
 * scenes can be loaded by name; faulty texts mostly go in directly as strings. Two small
 * behaviours receive the loaded values and must be registered before a file names them. Failed
 * loads are also judged by which scene is still active afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace {
// Receives one field of each kind a file can set. The last two members are left out of the field
// list because the hooks write them, not the file.
class Mover : public Behaviour {
public:
    float speed = 1;
    int lives = 0;
    bool armed = false;
    std::string label;
    Vector3 offset{0, 0, 0};
    Color tint;
    LayerMask ground;
    Ref<GameObject> target;
    Ref<Transform> cam;
    bool awokeWithTarget = false;
    int steps = 0;
    // Samples the reference at the moment the hook runs. Checking target after the load could not
    // tell a reference resolved in time from one filled in too late.
    void Awake() override { awokeWithTarget = static_cast<bool>(target); }
    void Update() override { ++steps; }
    QM_COMPONENT(Mover, fields(speed, lives, armed, label, offset, tint, ground, target, cam))
};

// Covers a reference to a component and a list of references. Both are written as object paths in
// JSON; for mover the loader then looks for a Mover on the object found.
class Pointer : public Behaviour {
public:
    Ref<Mover> mover;
    std::vector<Ref<GameObject>> marks;
    QM_COMPONENT(Pointer, fields(mover, marks))
};

namespace fs = std::filesystem;

struct LoaderFixture : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("qm_loader_" + std::to_string(::getpid()));
    Engine engine;
    void SetUp() override {
        Log::SetEchoToStderr(false);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        Application::SetAssetsPath(dir.string());
        // Must come before any load: a type name the registry does not know is refused as an
        // unknown component type.
        ComponentRegistry::Register<Mover>();
        ComponentRegistry::Register<Pointer>();
        engine.SetSceneLoader(SceneLoader::Load);
    }
    void TearDown() override {
        // The assets path is static and outlives the fixture, so it is reset before the folder it
        // names is deleted.
        Application::SetAssetsPath("");
        fs::remove_all(dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next line loads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Passes T.json as the file name that messages should carry; no such file is written.
    std::string LoadError(const std::string& text) {
        std::string error;
        auto s = SceneLoader::FromText("T", text, "T.json", error);
        EXPECT_EQ(s, nullptr);
        return error;
    }
};
}  // namespace

TEST_F(LoaderFixture, BuildsObjectsFieldsReferencesAndPrefabInstances) {
    Write("prefabs/Zombie.json", R"({
      // a prefab's "./" paths start at its own root
      "name": "Zombie", "tag": "EnemyZombieeMale", "layer": "Enemy",
      "components": [{"type": "Mover", "speed": 2, "target": "./Weapon"}],
      "children": [{"name": "Weapon", "active": false}]
    })");
    // Hero's target names Enemies/Z1, which appears later in the file, so paths can be resolved
    // only once the whole tree has been built.
    Write("scenes/Level.json", R"({"objects": [
      {"name": "Camera", "position": [0, 5, -10]},
      {"name": "Hero", "tag": "Player", "rotation": [0, 90, 0],
       "components": [{"type": "Mover", "speed": 12.5, "lives": 3, "armed": true, "label": "hi",
                       "offset": [1, 2, 3], "tint": "#2F6FB5", "ground": ["Ground", "Block"],
                       "target": "Enemies/Z1", "cam": "Camera"},
                      {"type": "Pointer", "mover": "Hero", "marks": ["Camera", "Enemies"]}]},
      {"name": "Enemies", "children": [
        {"prefab": "Zombie", "name": "Z1", "position": [3, 0, 4],
         "overrides": {".": {"Mover": {"lives": 7}}, "Weapon": {"active": true}}}]}
    ]})");
    ASSERT_TRUE(engine.LoadSceneNow("Level")) << Log::Lines().back();
    Scene& s = *engine.scene();
    GameObject* hero = s.FindByPath("Hero");
    ASSERT_NE(hero, nullptr);
    auto* m = hero->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(m->speed, 12.5f);
    EXPECT_EQ(m->lives, 3);
    EXPECT_TRUE(m->armed);
    EXPECT_EQ(m->label, "hi");
    EXPECT_EQ(m->offset, Vector3(1, 2, 3));
    // The last hex pair is blue: B5 is 181, and 181 / 255 is about 0.71.
    EXPECT_NEAR(m->tint.b, 0xB5 / 255.0f, 1e-6f);
    // Layer names become bits of a mask: Ground is layer 8 and Block layer 9, giving 256 + 512 =
    // 768.
    EXPECT_EQ(m->ground.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(m->awokeWithTarget) << "references are resolved before creation hooks run";
    EXPECT_EQ(m->cam.get(), &s.FindByPath("Camera")->transform());
    auto* p = hero->GetComponent<Pointer>();
    EXPECT_EQ(p->mover.get(), m);
    ASSERT_EQ(p->marks.size(), 2u);
    EXPECT_EQ(p->marks[1].get(), s.FindByPath("Enemies"));

    GameObject* z = s.FindByPath("Enemies/Z1");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->tag, "EnemyZombieeMale");
    EXPECT_EQ(z->layer, 11);
    EXPECT_EQ(z->transform().position(), Vector3(3, 0, 4));
    // The "." key addresses the instance's root and "Weapon" a child below it, so one override
    // block can reach into the whole prefab.
    EXPECT_EQ(z->GetComponent<Mover>()->lives, 7);
    // The prefab's "./Weapon" is looked up from this instance's root, so it still works after the
    // root is renamed Z1 and placed under Enemies.
    EXPECT_EQ(z->GetComponent<Mover>()->target.get(), s.FindByPath("Enemies/Z1/Weapon"));
    EXPECT_TRUE(s.FindByPath("Enemies/Z1/Weapon")->activeSelf());
    EXPECT_EQ(m->target.get(), z);
    engine.RunFrame(0.02f);
    EXPECT_EQ(m->steps, 1) << "behaviours the loader makes take their steps";
}

TEST_F(LoaderFixture, InstantiatesAPrefabIntoARunningScene) {
    // A target of "." is the prefab's own root, so the reference can be met without anything else
    // in the scene.
    Write("prefabs/Blood.json", R"({"name": "Blood", "components": [{"type": "Mover", "target": "."}]})");
    Write("scenes/Empty.json", R"({"objects": []})");
    ASSERT_TRUE(engine.LoadSceneNow("Empty"));
    std::string error;
    GameObject* b = SceneLoader::Instantiate("Blood", *engine.scene(), nullptr, {1, 2, 3}, QuatIdentity, error);
    ASSERT_NE(b, nullptr) << error;
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_TRUE(b->GetComponent<Mover>()->awokeWithTarget);
    EXPECT_EQ(b->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(SceneLoader::Instantiate("../scenes/Empty", *engine.scene(), nullptr, {}, QuatIdentity, error), nullptr);
}

// Pairs a faulty scene text with a fragment its error must contain; the rest of the message is
// free to differ.
struct BadCase {
    const char* text;
    const char* mentions;
};

TEST_F(LoaderFixture, RefusesBadFilesNamingTheFileObjectAndField) {
    // The prefab's root is an instance of itself, so expanding it would never end without a depth
    // limit.
    Write("prefabs/Loop.json", R"({"prefab": "Loop"})");
    // Readable JSON outside the prefabs folder: only a plain prefab name may reach it.
    Write("scenes/Outside.json", R"({"name": "Stolen"})");
    // Here the bad name sits inside a prefab, so the name check has to cover nested instances as
    // well as those a scene lists.
    Write("prefabs/Leaks.json", R"({"name": "L", "children": [{"prefab": "../scenes/Outside"}]})");
    const BadCase cases[] = {
        {"{\"objects\": [\n{\"name\": \"A\",,}]}", "T.json: line 2: not valid JSON"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "T.json: object 'A/B': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "sped": 1}]}]})",
         "object 'A': Mover has no field 'sped'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": "fast"}]}]})",
         "object 'A': Mover: field 'speed' expects a number, got a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "lives": 1.5}]}]})",
         "field 'lives' expects a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "target": "Nowhere/X"}]}]})",
         "object 'A': field 'target': no object at path 'Nowhere/X'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Pointer", "mover": "A"}]}]})",
         "field 'mover': object 'A' has no Mover"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "object 'A': unknown key 'colour'"},
        {R"({"objects": [{"prefab": "Missing"}]})", "no prefab 'Missing'"},
        {R"({"objects": [{"prefab": "Loop"}]})", "nests too deep"},
        {R"({"objects": [{"prefab": "../scenes/Outside"}]})", "object '(root)': '../scenes/Outside' is not a prefab name"},
        {R"({"objects": [{"prefab": "Leaks"}]})", "'../scenes/Outside' is not a prefab name"},
        {R"({"objects": [{"name": "A", "layer": "Nope"}]})", "field 'layer'"},
        {R"({"things": []})", "T.json: a scene file holds"},
        {R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})", "T.json: not readable JSON"},
    };
    for (const BadCase& c : cases) {
        const std::string error = LoadError(c.text);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "got: " << error;
    }
}

// An object `levels` deep, each the only child of the one above.
std::string NestedObjects(int levels) {
    std::string text;
    // Each level opens two JSON containers, an object and its children array, so n levels and the
    // leaf nest 2n + 1 deep.
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

TEST_F(LoaderFixture, AFileNestedOrSizedPastAnyRealOneIsRefusedNamingItAndThePreviousSceneStays) {
    Write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
    // 32,700 levels once took the builder's stack; 30 levels of objects and a leaf are 63 of JSON,
    // just inside the bound.
    Write("scenes/Deep.json", R"({"objects": [)" + NestedObjects(32'700) + "]}");
    // Trailing spaces are valid JSON, so size is the sole fault: 28 bytes of text plus 9,437,184
    // spaces make the 9,437,212 in the expected message.
    Write("scenes/Padded.json", R"({"objects": [{"name": "A"}]})" + std::string(9 << 20, ' '));
    // 40 levels nest 81 deep, over the limit of 64. The scene using this prefab is shallow, so the
    // message has to name the prefab file.
    Write("prefabs/Deep.json", NestedObjects(40));
    Write("scenes/DeepPrefab.json", R"({"objects": [{"prefab": "Deep"}]})");
    Write("scenes/JustInside.json", R"({"objects": [)" + NestedObjects(30) + "]}");
    ASSERT_TRUE(engine.LoadSceneNow("Good"));
    const std::pair<const char*, const char*> cases[] = {
        {"Deep", "scenes/Deep.json: refused, nested deeper than 64 levels"},
        {"Padded", "scenes/Padded.json: refused, 9437212 bytes is more than the 8192 KB"},
        {"DeepPrefab", "prefabs/Deep.json: refused, nested deeper than 64 levels"},
    };
    for (const auto& [scene, says] : cases) {
        SCOPED_TRACE(scene);
        // Emptied for each case so that the single line expected below can only come from this
        // load.
        Log::Clear();
        SceneManager::LoadScene(scene);
        // The frame gives the requested load its chance to happen before the active scene is
        // checked.
        engine.RunFrame(0.02f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].find(says), std::string::npos) << Log::Lines()[0];
    }
    // The same depth limit must hold for text handed over directly, without a file to read.
    EXPECT_NE(LoadError(R"({"objects": [)" + NestedObjects(32'700) + "]}").find("T.json: refused, nested deeper"),
              std::string::npos);
    ASSERT_TRUE(engine.LoadSceneNow("JustInside"));
    std::string leaf;
    for (int i = 0; i < 30; ++i) leaf += "N/";
    EXPECT_NE(engine.scene()->FindByPath(leaf + "Leaf"), nullptr);
}

TEST_F(LoaderFixture, AFailedLoadKeepsThePreviousSceneRunning) {
    Write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
    // Well-formed JSON that fails only on its component type, so the refusal comes after parsing.
    Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(engine.LoadSceneNow("Good"));
    SceneManager::LoadScene("Bad");
    engine.RunFrame(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Good");
    EXPECT_NE(Log::Lines().back().find("Bad.json"), std::string::npos);
    EXPECT_FALSE(engine.LoadSceneNow("../../etc/passwd"));
}
