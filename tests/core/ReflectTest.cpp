/*
 * Checks how behaviours are reached by name. Two components declare operations through
 * QM_COMPONENT, and SendMessage on their object calls a named operation on each component that
 * lists it and returns how many answered. The last test reads the same declarations through
 * TypeOf, where fields and operations are looked up separately.
 */
#include <gtest/gtest.h>

#include "Harness.hpp"

namespace {
class Target : public Behaviour {
public:
    float speed = 1.5f;
    int hits = 0;
    std::string said;
    Ref<GameObject> other;
    static inline bool Flag = false;

    void Hit() { ++hits; }
    void TakeDamage(float amount) { speed -= amount; }
    void Say(const std::string& s) { said = s; }

    // `hits` and `said` are left out of the lists on purpose: the registry test expects a lookup
    // of `hits` to find nothing.
    QM_COMPONENT(Target, fields(speed, other), ops(Hit, TakeDamage, Say), statics(Flag))
};

class Bystander : public Behaviour {
public:
    int hits = 0;
    void Hit() { hits += 10; }
    QM_COMPONENT(Bystander, ops(Hit))
};
}  // namespace

TEST(Messages, ReachEveryBehaviourThatHasTheOperationWithItsArgument) {
    CoreHarness h;
    GameObject& go = h.scene->CreateObject("Enemy");
    auto& t = go.AddComponent<Target>();
    auto& b = go.AddComponent<Bystander>();

    EXPECT_EQ(go.SendMessage("Hit"), 2);
    EXPECT_EQ(t.hits, 1);
    EXPECT_EQ(b.hits, 10);

    EXPECT_EQ(go.SendMessage("TakeDamage", 0.5f), 1);
    EXPECT_FLOAT_EQ(t.speed, 1.0f);
    go.SendMessage("TakeDamage", 1);  // a whole number is converted for a float parameter
    EXPECT_FLOAT_EQ(t.speed, 0.0f);
    go.SendMessage("Say", std::string("wound"));
    EXPECT_EQ(t.said, "wound");
    EXPECT_EQ(go.SendMessage("NoSuchOperation"), 0);
}

TEST(Messages, SkipBehavioursAlreadyDestroyedThisFrame) {
    CoreHarness h;
    GameObject& go = h.scene->CreateObject("Enemy");
    auto& t = go.AddComponent<Target>();
    go.AddComponent<Bystander>();
    // The destroyed component still sits on the object until the frame ends, so the count of 1
    // comes from Bystander alone.
    Destroy(t);
    EXPECT_EQ(go.SendMessage("Hit"), 1);
}

TEST(TypeRegistry, ListsFieldsOperationsAndClassWideState) {
    const TypeInfo& info = TypeOf<Target>();
    EXPECT_EQ(info.name, "Target");
    ASSERT_NE(info.FindField("speed"), nullptr);
    ASSERT_NE(info.FindField("other"), nullptr);
    ASSERT_NE(info.FindField("Flag"), nullptr);
    EXPECT_TRUE(info.FindField("Flag")->isStatic);
    EXPECT_EQ(info.FindField("hits"), nullptr);
    EXPECT_NE(info.FindOperation(InternOperation("Say")), nullptr);
    // A field's name must not resolve as an operation.
    EXPECT_EQ(info.FindOperation(InternOperation("speed")), nullptr);
}
