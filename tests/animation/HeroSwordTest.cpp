// The hero's sword, in the real hero prefab loaded by the real scene loader, reaches what stands
// in front of him as his attacks sweep across, and his slashes reach nothing behind him.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/Collider.hpp"
#include "player/LevelFixture.hpp"

namespace {
constexpr const char* kSwordTrigger = "Player/Body/Hips/Spine/ShoulderR/ElbowR/Sword/SwordTrigger";

// Notes which posts the sword's trigger holds, with the attack's normalised time at that step.
class SwordContacts : public Behaviour {
public:
    Animator* animator = nullptr;
    std::string state;  // the attack; a post held on the way back to idle counts as "<post> after"
    std::vector<std::pair<std::string, float>> held;  // post, normalised time of the attack
    void OnTriggerEnter(Collider& c) override { Note(c); }
    void OnTriggerStay(Collider& c) override { Note(c); }
    // The normalised times at which the post was held.
    std::vector<float> Times(const std::string& post) const {
        std::vector<float> out;
        for (auto& [p, t] : held)
            if (p == post) out.push_back(t);
        return out;
    }

private:
    void Note(Collider& c) {
        const std::string& name = c.gameObject().name;
        if (name != "InFront" && name != "Behind") return;
        if (animator->IsInState(state)) held.emplace_back(name, animator->normalizedTime());
        else if (animator->IsInState("Idle")) held.emplace_back(name + " after", 0.0f);
    }
};

// A plain post of an enemy's size, 1.2 m in front of or behind the hero (who faces +Z).
nlohmann::json Post(const char* name, float z) {
    return {{"name", name}, {"position", {0, 1.1, z}}, {"components", {{{"type", "BoxCollider"}, {"size", {0.5, 1.2, 0.5}}}}}};
}

struct SweepCase {
    const char* what;
    std::function<void(Animator&)> start;
    const char* state;
    float key;           // a normalised time at which the sword crosses the front
    int sweeps;          // separate passes through the front
    bool reachesBehind;  // a spin sweeps all the way round
};

// How many separate runs of steps the times make (a gap of more than two steps splits them).
int Runs(const std::vector<float>& times, float step) {
    int runs = 0;
    for (size_t i = 0; i < times.size(); ++i) runs += i == 0 || times[i] - times[i - 1] > 2.5f * step;
    return runs;
}
}  // namespace

TEST(HeroSword, EachAttackSweepsTheSwordThroughWhatStandsInFrontAtItsKeyMoment) {
    const SweepCase cases[] = {
        {"the first slash", [](Animator& a) { a.SetTrigger("attack1tr"); }, "attack1", 0.42f, 1, false},
        {"the second slash", [](Animator& a) { a.SetTrigger("attack2tr"); }, "attack2", 0.38f, 1, false},
        {"the thrust that opens the second combo", [](Animator& a) { a.SetTrigger("attack2trCombo"); }, "attack2center",
         0.5f, 1, false},
        {"the second combo's three sweeps", [](Animator& a) { a.Play("attack2Combo"); }, "attack2Combo", 0.22f, 3, false},
        {"the first combo's three sweeps", [](Animator& a) { a.SetTrigger("attack1trCombo"); }, "attack1Combo", 0.13f, 3,
         false},
        {"the low spin", [](Animator& a) { a.SetTrigger("360attack"); }, "360low", 0.7f, 1, true},
        {"the high spin", [](Animator& a) { a.Play("360high"); }, "360high", 0.7f, 1, true},
        {"the jump attack", [](Animator& a) { a.SetTrigger("JumpAttack"); }, "JumpAttack", 0.4f, 1, false},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelOptions o;
        o.extraObjects = nlohmann::json::array({Post("InFront", 1.2f), Post("Behind", -1.2f)});
        LevelFixture level(o);
        Animator& anim = *level.hero->anim;
        auto& contacts = level.Find(kSwordTrigger).AddComponent<SwordContacts>();
        contacts.animator = &anim;
        contacts.state = c.state;
        level.Frames(5);
        ASSERT_NEAR(level.heroYaw(), 0, 1) << "the hero faces the post in front";
        contacts.held.clear();

        c.start(anim);
        level.Frames(2);
        ASSERT_TRUE(anim.IsInState(c.state)) << anim.currentStateName();
        contacts.held.clear();
        // Through the attack and the blend back to where it leads.
        for (int i = 0; i < 200 && (anim.IsInState(c.state) || anim.isInTransition()); ++i) level.Frames(1);
        ASSERT_FALSE(anim.IsInState(c.state)) << "the attack never ended";
        level.Frames(2);

        const std::vector<float> front = contacts.Times("InFront");
        ASSERT_FALSE(front.empty()) << "the sword never reached the post in front";
        const std::string seen = ::testing::PrintToString(front);
        EXPECT_LE(front.front(), c.key + 0.02f) << seen;
        EXPECT_GE(front.back(), c.key - 0.02f) << seen;
        const AnimatorController& controller = anim.stateMachine()->controller();
        const float length = controller.states[static_cast<size_t>(controller.FindState(c.state))].length;
        EXPECT_EQ(Runs(front, LevelFixture::kStep / length), c.sweeps) << seen;
        EXPECT_EQ(contacts.Times("Behind").empty(), !c.reachesBehind) << ::testing::PrintToString(contacts.Times("Behind"));
        // The sword goes back to guard without striking again.
        EXPECT_TRUE(contacts.Times("InFront after").empty());
    }
}

TEST(HeroSword, TheBlockRaisesTheSwordAcrossTheBodyAboveTheShoulders) {
    LevelFixture level;
    Animator& anim = *level.hero->anim;
    const Transform& blade = level.Find(kSwordTrigger).transform();
    anim.SetBool("attackblock", true);
    level.Frames(15);
    ASSERT_TRUE(anim.IsInState("Block"));
    const Vector3 across = blade.forward();  // the blade runs along the trigger's long side
    const Vector3 centre = blade.position() - level.heroPosition();
    EXPECT_GT(std::abs(across.x), 0.9f) << "the blade lies across the body";
    EXPECT_GT(centre.y, 1.5f) << "above the shoulders";
    EXPECT_GT(centre.z, 0.15f) << "in front of the chest";
    EXPECT_LT(std::abs(centre.x), 0.3f) << "in front of the body, not off to one side";
}
