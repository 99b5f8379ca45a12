// The Bullet world pairs only what Bullet moves: the static level and kinematic bodies never
// meet each other, and bodies still meet the level as their layers allow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/physics/BulletScene.hpp"

TEST(BulletScene, PairsOnlyObjectsOfWhichOneMovesUnderBullet) {
    BulletScene scene;
    btBoxShape boxShape(btVector3(1, 1, 1));
    btSphereShape ballShape(0.5f);
    btCollisionObject left, right;  // two overlapping boxes of the level
    left.setCollisionShape(&boxShape);
    right.setCollisionShape(&boxShape);
    right.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1, 0, 0)));
    btRigidBody kinematic(0, nullptr, &ballShape);
    kinematic.setCollisionFlags(kinematic.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    kinematic.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.5f, 1.2f, 0)));
    btRigidBody body(1, nullptr, &ballShape, btVector3(0.1f, 0.1f, 0.1f));
    body.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.5f, 1.4f, 0)));
    btRigidBody ghost(1, nullptr, &ballShape, btVector3(0.1f, 0.1f, 0.1f));  // on a layer the level ignores
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.5f, 0.5f, 0)));
    left.setUserIndex(1), right.setUserIndex(2), kinematic.setUserIndex(3), body.setUserIndex(4), ghost.setUserIndex(5);

    scene.AddStatic(left, 1, ~2);
    scene.AddStatic(right, 1, ~2);
    scene.world().addRigidBody(&kinematic, 1, ~0);
    scene.world().addRigidBody(&body, 1, ~0);
    scene.world().addRigidBody(&ghost, 2, ~0);
    scene.Step(0.02f);

    std::set<std::pair<int, int>> pairs;
    const btBroadphasePairArray& all = scene.world().getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
        const int a = static_cast<btCollisionObject*>(all[i].m_pProxy0->m_clientObject)->getUserIndex();
        const int b = static_cast<btCollisionObject*>(all[i].m_pProxy1->m_clientObject)->getUserIndex();
        pairs.insert({std::min(a, b), std::max(a, b)});
    }
    // The body meets both boxes and the kinematic ball; the ghost meets only the other movers.
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {3, 5}, {4, 5}}));

    scene.world().removeRigidBody(&ghost);
    scene.world().removeRigidBody(&body);
    scene.world().removeRigidBody(&kinematic);
    scene.world().removeCollisionObject(&right);
    scene.world().removeCollisionObject(&left);
}
