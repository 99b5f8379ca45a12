/*
 * Checks the transform tree: how a child's world pose follows from its parents, and what changing
 * the parent keeps or changes. Poses are set locally on the parent and child, then read back in
 * world space before and after reparenting.
 */
#include <gtest/gtest.h>

#include "Harness.hpp"

TEST(Transforms, WorldPoseComposesThroughParentsAndReparentingKeepsIt) {
    CoreHarness h;
    GameObject& parent = h.scene->CreateObject("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = h.scene->CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    // Local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0), then moved
    // by the parent's 10 to x = 12.
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // forward of a parent turned to +X, scaled by 2
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1.0f, 1e-4f);

    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-4f);
    // Without a parent, local and world position are the same.
    EXPECT_NEAR(child.transform().localPosition().x, 12.0f, 1e-4f);
    EXPECT_EQ(parent.transform().childCount(), 0);
    ASSERT_EQ(h.scene->roots().size(), 2u);

    child.transform().SetParent(&parent.transform());
    child.transform().SetPosition({10, 0, 4});
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-4f);  // 4 along world +Z is local -X / 2
    EXPECT_NEAR(child.transform().InverseTransformPoint({10, 0, 4}).x, 0.0f, 1e-4f);
}

TEST(Transforms, SiblingOrderAndActiveInHierarchyFollowTheParent) {
    CoreHarness h;
    GameObject& root = h.scene->CreateObject("Root");
    GameObject& a = h.scene->CreateObject("A", &root.transform());
    GameObject& b = h.scene->CreateObject("B", &root.transform());
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    root.SetActive(false);
    // The object's own flag is untouched by its parent; only the combined state turns false, and
    // it recovers once the object leaves the inactive root.
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(a.activeInHierarchy());
    a.transform().SetParent(nullptr);
    EXPECT_TRUE(a.activeInHierarchy());
}
