/*
 * Checks when the engine calls component hooks and when creation, activation, destruction and
 * scene changes take effect. Recorder components append their id and hook name to one shared list,
 * which the tests compare with the expected order or count. The harness empties that list at the
 * start of each test. Object and component lookup is tested here too, including how it treats
 * inactive objects and derived types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.hpp"

namespace {
// Shared by the components and tests below; it sits outside the harness, so hooks that run while
// an engine is torn down can still write to it.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string id;
    // The default id lets a derived type without a constructor of its own be added with no
    // arguments.
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { calls.push_back(id + ".awake"); }
    void OnEnable() override { calls.push_back(id + ".enable"); }
    void Start() override { calls.push_back(id + ".start"); }
    void FixedUpdate() override { calls.push_back(id + ".fixed"); }
    void Update() override { calls.push_back(id + ".update"); }
    void LateUpdate() override { calls.push_back(id + ".late"); }
    void OnDisable() override { calls.push_back(id + ".disable"); }
    void OnDestroy() override { calls.push_back(id + ".destroy"); }
};

// Starts a sequence whose zero wait still suspends it: it resumes in the next frame, after Update
// and before LateUpdate.
class WaitsThenLogs : public Behaviour {
public:
    void Start() override { StartSequence(Run()); }
    Sequence Run() {
        co_await Wait(0.0f);
        calls.push_back("sequence");
    }
};

int Count(const std::string& what) {
    int n = 0;
    for (auto& c : calls) n += c == what ? 1 : 0;
    return n;
}

struct FrameOrderHarness : CoreHarness {
    // The base has already built the engine and scene, so this drops whatever was logged before
    // the test body begins.
    FrameOrderHarness() { calls.clear(); }
};
}  // namespace

TEST(FrameOrder, OneFrameRunsHooksInTheEngineOrder) {
    FrameOrderHarness h;
    GameObject& go = h.scene->CreateObject("A");
    go.AddComponent<Recorder>("a");
    go.AddComponent<WaitsThenLogs>();
    h.Frames(1, 0.02f);  // the first frame: one physics step
    h.Frames(1, 0.02f);
    const std::vector<std::string> expected = {
        "a.awake", "a.enable",                                       // alive at once in a running scene
        "a.start", "a.fixed", "a.update", "a.late",                  // frame 1 (the sequence waits a frame)
        "a.fixed", "a.update", "sequence", "a.late"};                // frame 2
    EXPECT_EQ(calls, expected);
}

struct StepCase {
    // Unscaled seconds passed to each RunFrame call.
    float frame;
    float timeScale;
    // Length of one physics step in scaled seconds.
    float fixedStep;
    int frames;
    // Total over all the frames, not per frame.
    int expectedSteps;
};

class PhysicsStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepCount, FollowsFrameTimeTimeScaleAndFixedStep) {
    const StepCase c = GetParam();
    FrameOrderHarness h;
    h.scene->CreateObject("A").AddComponent<Recorder>("a");
    // Set after the harness is built and before the first frame, so the whole run uses the case's
    // values.
    Time::SetTimeScale(c.timeScale);
    Time::SetFixedDeltaTime(c.fixedStep);
    h.Frames(c.frames, c.frame);
    EXPECT_EQ(Count("a.fixed"), c.expectedSteps);
    // Update runs once a frame however many physics steps fit, even with none while paused.
    EXPECT_EQ(Count("a.update"), c.frames);
}

// The expected count is the whole steps that fit in the scaled time. For the stall, 2 s is cut to
// 1/3 s and 0.333 / 0.02 = 16.7, so 16 steps run. In slow motion each frame gives 0.02 * 0.2 =
// 0.004 s, exactly one small step.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsStepCount,
                         ::testing::Values(StepCase{0.02f, 1, 0.02f, 10, 10},      // one step a frame
                                           StepCase{1 / 60.0f, 1, 0.02f, 60, 50},  // 60 Hz frames, 50 Hz physics
                                           StepCase{0.1f, 1, 0.02f, 1, 5},         // a slow frame catches up
                                           StepCase{2.0f, 1, 0.02f, 1, 16},        // a stall counts as 1/3 s only
                                           StepCase{0.02f, 0, 0.02f, 10, 0},       // paused: no physics
                                           StepCase{0.02f, 0.2f, 0.004f, 10, 10},  // slow motion: small steps
                                           StepCase{0.02f, 1, 0.004f, 1, 5}));     // five where 0.02 ran one

TEST(FrameOrder, ObjectCreatedInactiveWakesWhenFirstActivated) {
    FrameOrderHarness h;
    GameObject& parent = h.scene->CreateObject("Parent");
    // The child is created under an inactive parent, so it is inactive without being switched off
    // itself.
    parent.SetActive(false);
    GameObject& child = h.scene->CreateObject("Child", &parent.transform());
    child.AddComponent<Recorder>("c");
    h.Frames(2, 0.02f);
    EXPECT_TRUE(calls.empty());
    parent.SetActive(true);
    // Awake and OnEnable run inside SetActive, before any frame; Start waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable"}));
    h.Frames(1, 0.02f);
    EXPECT_EQ(Count("c.start"), 1);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Count("c.awake"), 1);  // creation runs once, enable each time
    EXPECT_EQ(Count("c.enable"), 2);
}

TEST(FrameOrder, DestroyTakesEffectAtTheEndOfTheFrame) {
    FrameOrderHarness h;
    GameObject& parent = h.scene->CreateObject("Parent");
    GameObject& child = h.scene->CreateObject("Child", &parent.transform());
    child.AddComponent<Recorder>("c");
    // Turns false once its object is gone, so it can be tested where the plain reference would
    // dangle.
    Ref<GameObject> ref(child);
    Destroy(child);
    EXPECT_EQ(parent.transform().childCount(), 1);  // still a child until the frame ends
    EXPECT_TRUE(ref);
    h.Frames(1, 0.02f);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_FALSE(ref);
    // Destroyed before its first frame, the child gets no Update in the frame that removes it.
    EXPECT_EQ(Count("c.update"), 0);
    EXPECT_EQ(Count("c.destroy"), 1);
}

TEST(FrameOrder, DestroyingAParentTakesItsChildrenAndSingleComponentsGoAlone) {
    FrameOrderHarness h;
    GameObject& parent = h.scene->CreateObject("Parent");
    GameObject& child = h.scene->CreateObject("Child", &parent.transform());
    Ref<GameObject> childRef(child);
    auto& kept = parent.AddComponent<Recorder>("kept");
    auto& dropped = parent.AddComponent<Recorder>("dropped");
    Ref<Recorder> keptRef(kept), droppedRef(dropped);
    Destroy(dropped);
    h.Frames(1, 0.02f);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    // Destroying a component leaves its object and the other components in place.
    EXPECT_EQ(parent.GetComponents<Recorder>().size(), 1u);
    Destroy(parent);
    h.Frames(1, 0.02f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(keptRef);
    EXPECT_TRUE(h.scene->roots().empty());
}

TEST(FrameOrder, ComponentLookupWalksAncestorsAndDescendantsDepthFirst) {
    FrameOrderHarness h;
    GameObject& root = h.scene->CreateObject("Root");
    GameObject& a = h.scene->CreateObject("A", &root.transform());
    GameObject& a1 = h.scene->CreateObject("A1", &a.transform());
    GameObject& b = h.scene->CreateObject("B", &root.transform());
    auto& deep = a1.AddComponent<Recorder>("deep");
    auto& shallow = b.AddComponent<Recorder>("shallow");
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);  // depth first: A's subtree before B
    a.SetActive(false);
    // With A off, the default search skips its whole subtree and reaches B; passing true includes
    // inactive objects again.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &shallow);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    // The upward search begins at the object itself, so A1 finds its own component.
    EXPECT_EQ(a1.GetComponentInParent<Recorder>(true), &deep);
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), &shallow);
    // A path lookup does reach inactive objects, unlike Find below.
    EXPECT_EQ(h.scene->FindByPath("Root/A/A1"), &a1);
    EXPECT_EQ(h.scene->Find("A1"), nullptr);  // inactive objects are not found by name
}

TEST(FrameOrder, SceneReplacementHappensAtTheEndOfTheFrameAndFailureKeepsTheScene) {
    FrameOrderHarness h;
    h.scene->CreateObject("Old").AddComponent<Recorder>("old");
    // The loader reports failure by returning null with the error filled in; the engine then logs
    // that text and keeps the current scene.
    h.engine.SetSceneLoader([](const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
        if (name != "Next") {
            error = "no scene " + name;
            return nullptr;
        }
        auto s = std::make_unique<Scene>(name);
        s->CreateObject("New").AddComponent<Recorder>("new");
        return s;
    });
    SceneManager::LoadScene("Missing");
    h.Frames(1, 0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    EXPECT_EQ(Log::Lines().back(), "no scene Missing");
    // Removes the calls of the failed attempt, so the comparison below covers one frame.
    calls.clear();
    SceneManager::LoadScene("Next");
    h.Frames(1, 0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    // The old scene finishes its frame and is torn down before the new one wakes. There is no
    // new.start, as that belongs to the next frame.
    const std::vector<std::string> expected = {"old.fixed", "old.update", "old.late", "old.disable",
                                               "old.destroy", "new.awake", "new.enable"};
    EXPECT_EQ(calls, expected);
}

TEST(FrameOrder, ComponentLookupByTypeTellsBasesFromExactTypesAndSurvivesARemoval) {
    // Adds nothing but a distinct type, which must match lookups for Recorder and Behaviour as
    // well as its own.
    struct LoudRecorder : Recorder {};
    FrameOrderHarness h;
    GameObject& go = h.scene->CreateObject("Go");
    auto& first = go.AddComponent<Recorder>("first");
    auto& waits = go.AddComponent<WaitsThenLogs>();
    auto& loud = go.AddComponent<LoudRecorder>();
    GameObject& plain = h.scene->CreateObject("Plain");
    auto& only = plain.AddComponent<Recorder>("only");
    // Asked in turn, so an answer kept for one type must not stand for another.
    EXPECT_EQ(go.GetComponent<Behaviour>(), &first);
    EXPECT_EQ(go.GetComponent<LoudRecorder>(), &loud);
    EXPECT_EQ(plain.GetComponent<LoudRecorder>(), nullptr);
    EXPECT_EQ(plain.GetComponent<Recorder>(), &only);
    // Derived types are included, in the order they were added.
    EXPECT_EQ(go.GetComponents<Recorder>(), (std::vector<Recorder*>{&first, &loud}));
    // Removes the earliest component, so the later ones move up.
    Destroy(first);
    h.Frames(1, 0.02f);
    // The components after the removed one are still told apart by their own types.
    EXPECT_EQ(go.GetComponent<Recorder>(), &loud);
    EXPECT_EQ(go.GetComponent<WaitsThenLogs>(), &waits);
    // The first match for a base type is now the earliest component left.
    EXPECT_EQ(go.GetComponent<Behaviour>(), &waits);
    EXPECT_EQ(go.GetComponent<Transform>(), &go.transform());
}
