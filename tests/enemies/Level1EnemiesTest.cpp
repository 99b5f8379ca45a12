/*
 * Plays the enemy waves of the real Level1 scene in order. ClearGroup kills one group, PutHero
 * then moves the hero onto the trigger that wakes the next, and the used trigger disappears. The
 * order matters, because the message about the girl may appear only after the last group is gone.
 */
#include "../level/Level1Fixture.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyHealth.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Text.hpp"

namespace {
class Level1Enemies : public Level1Test {
public:
    void PutHero(Vector3 at) {
        hero->transform().SetPosition(at);
        // Speed left from before would carry the hero away from the spot during the three frames
        // that let the triggers notice him.
        hero->Rbody->SetVelocity({0, 0, 0});
        Frames(3);
    }
    // Kills every enemy of the group with one blow each and waits for the bodies to go.
    void ClearGroup(const std::string& group) {
        // The components are gathered before the first blow, so the loop over the children is
        // finished before any kill can change the group.
        std::vector<EnemyHealth*> healths;
        for (Transform* t : Obj(group).transform().children()) healths.push_back(t->gameObject().GetComponent<EnemyHealth>());
        for (EnemyHealth* h : healths) {
            // Seeding before each blow gives every kill the same random draws.
            Random::Seed(1);
            h->TakeDamagebyPlayer(1000);
        }
        Seconds(5.3f);
    }
    bool Exists(const std::string& path) { return engine->scene()->FindByPath(path) != nullptr; }
};
}  // namespace

TEST_F(Level1Enemies, EveryEnemyHangsUnderAGroupOfTheRootAndOnlyTheFirstGroupIsAwake) {
    Transform& root = Obj("Enemies").transform();
    ASSERT_EQ(root.childCount(), 4);
    for (Transform* group : root.children()) {
        SCOPED_TRACE(group->gameObject().name);
        // The other groups must start inactive, since their triggers wake them later.
        EXPECT_EQ(group->gameObject().activeSelf(), group->gameObject().name == "Group1");
        ASSERT_GE(group->childCount(), 2);
        for (Transform* t : group->children()) {
            Enemy* e = t->gameObject().GetComponent<Enemy>();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->EnemyTransform.get(), &root);
            EXPECT_TRUE(e->AlertText && e->AlertImage);
        }
    }
}

TEST_F(Level1Enemies, TheWavesWakeInTurnAndTheLastKillSendsTheHeroToTheGirl) {
    struct Wave {
        const char* trigger;
        Vector3 at;
        const char* group;
    };
    const Wave waves[] = {
        {"EnemyTriggers/SubEnemyTrigger2", {0, 0, 24}, "Enemies/Group2"},
        {"EnemyTriggers/SubEnemyTrigger3", {-4, 0, 34}, "Enemies/Group3"},  // west of the bog
        {"EnemyTriggers/SubEnemyTrigger4", {0, 0, 42.5f}, "Enemies/Group4"},
    };
    ClearGroup("Enemies/Group1");
    EXPECT_FALSE(Exists("Enemies/Group1"));
    for (const Wave& w : waves) {
        SCOPED_TRACE(w.trigger);
        ASSERT_FALSE(Obj(w.group).activeSelf());
        PutHero(w.at);
        EXPECT_FALSE(Exists(w.trigger));
        ASSERT_TRUE(Obj(w.group).activeSelf());
        // The waves at z 34 and 42.5 lie beyond the checkpoint at 29.5; the one at 24 does not.
        // The hero then goes back to the wave's own spot.
        if (w.at.z > 30) {
            // The checkpoint on the boardwalk's end was passed on the way.
            PutHero({0, 0, 29.5f});
            EXPECT_EQ(Hero::mydeadpostion, Vector3(0, 0, 29.5f));
            PutHero(w.at);
        }
        // Read before the group is killed, so in the last round it shows that three cleared groups
        // are not enough.
        EXPECT_FALSE(Obj("Canvas/AlertText").GetComponent<Text>()->text == Enemy::kLoverMessage);
        ClearGroup(w.group);
        EXPECT_FALSE(Exists(w.group));
    }
    EXPECT_EQ(Obj("Enemies").transform().childCount(), 0);
    Text& alert = *Obj("Canvas/AlertText").GetComponent<Text>();
    EXPECT_TRUE(alert.enabled());
    // Spelled out instead of using Enemy::kLoverMessage, so the wording on screen is pinned too.
    EXPECT_EQ(alert.text, "Find the Your Lover Place to release her...");
}
