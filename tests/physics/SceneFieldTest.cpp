/*
 * Checks how a Rigidbody's constraints are read from scene JSON, and that replacing a scene ends
 * the trigger pairs still open in it. The first test goes through the registry to the field's
 * reader, which reports failure as a non-empty text. The second writes its events to a list
 * outside the scene, since the behaviour that hears them goes away with it.
 */
#include <gtest/gtest.h>

#include "PhysicsHarness.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/physics/Register.hpp"

namespace {
// Fills the resolver parameter of the reader; a constraints value names flags, not objects, so
// there is nothing to look up.
class NoRefs : public RefResolver {
public:
    void Defer(std::function<std::string()>) override {}
    GameObject* FindByPath(const std::string&) const override { return nullptr; }
};

// Every log line any `SceneLog` wrote, kept after its object is gone.
std::vector<std::string> sceneLog;
class SceneLog : public Behaviour {
public:
    void OnTriggerExit(Collider& c) override { sceneLog.push_back("exit " + c.name()); }
};
}  // namespace

TEST(SceneFields, ConstraintsReadAsANumberAFlagNameOrAListOfNames) {
    RegisterPhysicsComponents();
    const TypeInfo* type = ComponentRegistry::Find("Rigidbody");
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->FindField("constraints");
    ASSERT_NE(field, nullptr);
    using RC = RigidbodyConstraints;
    struct Case {
        const char* json;
        bool ok;
        RC expected;
    };
    const Case cases[] = {
        {R"("FreezeRotation")", true, RC::FreezeRotation},
        {R"(["FreezeRotation", "FreezePositionY"])", true, RC::FreezeRotation | RC::FreezePositionY},
        {"126", true, RC::FreezeAll},
        {"0", true, RC::None},
        {R"("FreezeEverything")", false, RC::None},
        {"1", false, RC::None},  // not a flag
        {"true", false, RC::None},
    };
    PhysicsHarness h;
    auto& rb = h.Object("Body", {0, 0, 0}).AddComponent<Rigidbody>();
    NoRefs refs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Cleared for each case, so a value read by the previous one cannot pass for this one's.
        rb.constraints = RC::None;
        const std::string error = field->read(rb, nlohmann::json::parse(c.json), refs);
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(rb.constraints, c.expected);
        }
    }
}

TEST(SceneFields, ASceneEndingLetsEveryTriggerSeeItsContentsLeave) {
    sceneLog.clear();
    {
        PhysicsHarness h;
        BoxCollider& zone = h.StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
        zone.isTrigger = true;
        zone.gameObject().AddComponent<SceneLog>();
        h.FloatingBall("Mover", {0, 0, 0});
        h.Frames(1);
        // The exit must arrive during this call, as the list is checked before another frame runs.
        h.engine.SetScene(std::make_unique<Scene>("Next"));
        EXPECT_EQ(sceneLog, (std::vector<std::string>{"exit Mover"}));
        h.Frames(1);
    }
    EXPECT_EQ(sceneLog.size(), 1u);  // nothing more when the engine goes
}
