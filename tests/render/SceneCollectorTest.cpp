// What a frame gathers from the scene: posed rigs, hidden objects left out, shadows on the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Harness.hpp"
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/app/Application.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Rig.hpp"
#include "platform/render/SceneCollector.hpp"

namespace {
// A fighter whose arm hangs from a shoulder joint named "Arm" (the joint its clips turn).
struct RigScene {
    CoreHarness h;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    RigScene() {
        Application::SetAssetsPath(QM_ASSET_DIR);
        h.engine.AddSubsystem<AnimationSystem>();
        root = &h.scene->CreateObject("Fighter");
        root->transform().SetPosition({2, 0, 0});
        animator = &root->AddComponent<Animator>();
        animator->controller = "test_fighter";
        root->AddComponent<Rig>().shadowRadius = 0.5f;
        arm = &h.scene->CreateObject("Arm", &root->transform());
        arm->transform().SetLocalPosition({0, 1.5f, 0});
        GameObject& hand = h.scene->CreateObject("Hand", &arm->transform());
        hand.transform().SetLocalPosition({0, -0.5f, 0});
        hand.AddComponent<MeshRenderer>().castShadow = true;  // the rig's one shadow stands for it
        h.scene->Begin();
    }
    Vector3 HandPosition() {
        FrameContents f;
        SceneCollector().Collect(*h.scene, f);
        return f.opaque.empty() ? Vector3(-99) : Vector3(f.opaque.front().model[3]);
    }
};
}  // namespace

TEST(SceneCollector, ARigIsDrawnInThePoseItsAnimatorGaveItsJoints) {
    RigScene s;
    ASSERT_TRUE(s.animator->hasController());
    s.h.Frames(1);
    EXPECT_NEAR(glm::distance(s.HandPosition(), Vector3(2, 1.0f, 0)), 0, 1e-4f);

    // Half-way through the swing the arm is pitched 45 degrees: the hanging hand swings back
    // (a positive pitch turns "down" toward -Z).
    s.animator->Play("attack");
    s.h.Frames(30, 1.0f / 60.0f);
    const float pitch = glm::degrees(2.0f * std::acos(std::clamp(s.animator->JointRotation("Arm").w, -1.0f, 1.0f)));
    const Vector3 hand = s.HandPosition();
    const float a = glm::radians(pitch);
    EXPECT_GT(pitch, 20);
    EXPECT_NEAR(hand.y, 1.5f - 0.5f * std::cos(a), 1e-3f);
    EXPECT_NEAR(hand.z, -0.5f * std::sin(a), 1e-3f);
    // The picture shows the hand where its transform is: the joint itself holds the pose.
    EXPECT_NEAR(glm::distance(hand, s.arm->transform().GetChild(0).position()), 0, 1e-4f);
}

TEST(SceneCollector, ShadowsAndHiddenObjects) {
    RigScene s;
    FrameContents f;
    SceneCollector collector;
    collector.Collect(*s.h.scene, f);
    ASSERT_EQ(f.shadows.size(), 1u);  // the rig's, not one per part
    EXPECT_FLOAT_EQ(f.shadows[0].groundY, 0);
    EXPECT_FLOAT_EQ(f.shadows[0].centre.x, 2);

    // A probe that finds the floor lower puts the shadow there; no floor, no shadow.
    collector.SetGroundProbe([](const Vector3&) -> std::optional<float> { return -1.0f; });
    collector.Collect(*s.h.scene, f);
    EXPECT_FLOAT_EQ(f.shadows.at(0).groundY, -1);
    collector.SetGroundProbe([](const Vector3&) -> std::optional<float> { return std::nullopt; });
    collector.Collect(*s.h.scene, f);
    EXPECT_TRUE(f.shadows.empty());

    s.arm->SetActive(false);
    collector.Collect(*s.h.scene, f);
    EXPECT_TRUE(f.opaque.empty());
    s.arm->SetActive(true);
    s.arm->transform().GetChild(0).gameObject().GetComponent<MeshRenderer>()->SetEnabled(false);
    collector.Collect(*s.h.scene, f);
    EXPECT_TRUE(f.opaque.empty());
}

TEST(SceneCollector, SeeThroughAndFadedShapesAreKeptApartFromSolidOnes) {
    CoreHarness h;
    GameObject& glass = h.scene->CreateObject("Glass");
    glass.AddComponent<MeshRenderer>().color = {1, 1, 1, 0.5f};
    GameObject& rock = h.scene->CreateObject("Rock");
    rock.transform().SetPosition({0, 3, 0});
    MeshRenderer& mr = rock.AddComponent<MeshRenderer>();
    mr.castShadow = true;
    mr.size = {2, 1, 2};
    // A solid pillar faded while it hides the hero shows only its nearest surface; a shape
    // see-through by its own colour stays with the see-through ones however it is faded.
    GameObject& pillar = h.scene->CreateObject("Pillar");
    pillar.AddComponent<MeshRenderer>().fade = 0.3f;
    GameObject& mist = h.scene->CreateObject("Mist");
    MeshRenderer& mistShape = mist.AddComponent<MeshRenderer>();
    mistShape.color = {1, 1, 1, 0.5f};
    mistShape.fade = 0.3f;
    h.scene->Begin();
    FrameContents f;
    SceneCollector().Collect(*h.scene, f);
    EXPECT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.transparent.size(), 2u);
    ASSERT_EQ(f.faded.size(), 1u);
    EXPECT_FLOAT_EQ(f.faded[0].color.a, 0.3f);
    // A lone shape's shadow lies at its lowest point, as wide as it is.
    ASSERT_EQ(f.shadows.size(), 1u);
    EXPECT_FLOAT_EQ(f.shadows[0].groundY, 2.5f);
    EXPECT_NEAR(f.shadows[0].radiusX, 1.2f, 1e-4f);
}

TEST(SceneCollector, EveryShapeIsDrawnWhereItsTransformPutsItFrameAfterFrame) {
    // Chains of turned and stretched objects, more than fit the collector's first table.
    CoreHarness h;
    std::vector<MeshRenderer*> shapes;
    std::vector<Transform*> roots;
    for (int chain = 0; chain < 40; ++chain) {
        Transform* parent = nullptr;
        for (int depth = 0; depth < 8; ++depth) {
            GameObject& go = h.scene->CreateObject("Part", parent);
            go.transform().SetLocalPosition({static_cast<float>(chain), 0.5f, 0.25f * static_cast<float>(depth)});
            go.transform().SetLocalEulerAngles({10.0f * static_cast<float>(depth), 7.0f * static_cast<float>(chain), 0});
            go.transform().SetLocalScale({1, 1.0f + 0.1f * static_cast<float>(depth % 3), 1});
            if (depth % 2) shapes.push_back(&go.AddComponent<MeshRenderer>());
            if (!parent) roots.push_back(&go.transform());
            parent = &go.transform();
        }
    }
    h.scene->Begin();
    SceneCollector collector;
    FrameContents f;
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        collector.Collect(*h.scene, f);
        ASSERT_EQ(f.opaque.size(), shapes.size());
        for (const MeshRenderer* mr : shapes) {
            const glm::mat4 expected = mr->transform().localToWorld();
            const bool found = std::any_of(f.opaque.begin(), f.opaque.end(), [&](const DrawItem& d) {
                for (int c = 0; c < 4; ++c)
                    if (glm::distance(d.model[c], expected[c]) > 1e-4f) return false;
                return true;
            });
            EXPECT_TRUE(found);
        }
        for (Transform* r : roots) r->Translate({0, 1, 0});  // the next frame sees the move
    }
}

TEST(SceneCollector, DestroyedShapesAndSwitchedOffRigsAreLeftOut) {
    RigScene s;
    GameObject& rock = s.h.scene->CreateObject("Rock");
    rock.AddComponent<MeshRenderer>().castShadow = true;
    FrameContents f;
    SceneCollector collector;
    collector.Collect(*s.h.scene, f);
    EXPECT_EQ(f.opaque.size(), 2u);
    EXPECT_EQ(f.shadows.size(), 2u);  // the rig's and the rock's

    // Without its rig the hand casts its own shadow.
    s.root->GetComponent<Rig>()->SetEnabled(false);
    collector.Collect(*s.h.scene, f);
    EXPECT_EQ(f.shadows.size(), 2u);  // the hand's and the rock's
    Destroy(rock);
    s.h.Frames(1);
    collector.Collect(*s.h.scene, f);
    EXPECT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.shadows.size(), 1u);
}
