#include <algorithm>

#include "Level1Fixture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ParticleSystem.hpp"

class GateTest : public Level1Test {
public:
    GateScript* gate = nullptr;
    Transform* enemies = nullptr;

    void SetUp() override {
        Level1Test::SetUp();
        gate = Obj("Gate").GetComponent<GateScript>();
        enemies = &Obj("Enemies").transform();
        Seconds(3.1f);  // past the start banner, which shares the alert labels
    }
    // One sword contact, as the hero's sword makes it.
    void Blow() {
        gate->GutAudio();
        gate->TakeDamagebyPlayer(35);
        gate->GateBlood();
    }
    // Removes every enemy group but the one at `keep` (none when it is -1).
    void ClearGroupsBut(int keep) {
        // The upward walk reaches each group because destroyed ones keep their place in the child
        // list until the frame below runs. If they left at once, the next group would slide into
        // slot i and be skipped.
        for (int i = 0; i < enemies->childCount(); ++i)
            if (i != keep) Destroy(enemies->GetChild(i).gameObject());
        Frames(1);
    }
    int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
};

TEST_F(GateTest, WhileAnyGroupIsLeftEveryBlowIsRefusedYetStillSoundsAndSplinters) {
    ASSERT_GT(enemies->childCount(), 1);
    GameObject& lastGroup = enemies->GetChild(enemies->childCount() - 1).gameObject();
    ASSERT_FALSE(lastGroup.activeSelf());  // its wave trigger never fired
    // The first pass strikes with all groups present, the second with just the sleeping last one,
    // so a group that was never woken still holds the gate.
    for (bool onlyLast : {false, true}) {
        if (onlyLast) ClearGroupsBut(enemies->childCount() - 1);
        const int groups = enemies->childCount();
        // The event list reaches back to the start of the level, so the test compares a difference
        // and not a total.
        const int sounds = Count(OneShots(), "GateBlood");
        Blow();
        EXPECT_EQ(gate->Hitpoint, 100) << groups << " groups left";
        EXPECT_TRUE(gate->AlertText->enabled());
        EXPECT_TRUE(gate->AlertImage->enabled());
        EXPECT_EQ(gate->AlertText->text, "First Kill All Enemies...!!!");
        EXPECT_EQ(Count(OneShots(), "GateBlood"), sounds + 1);
        EXPECT_TRUE(Obj("Gate/Splinters").GetComponent<ParticleSystem>()->isPlaying());
        EXPECT_FALSE(Hero::winning);
    }
}

TEST_F(GateTest, EachRefusalHidesTheMessageTwoSecondsLaterSoTheFirstHideEndsASecondMessageEarly) {
    Blow();
    // The first blow sets a hide for 2.0 s and the second, at 1.5 s, one for 3.5 s. The message is
    // still up at 1.9 s and gone at 2.1 s, so the second showing lasts about half a second.
    Seconds(1.5f);
    Blow();
    Seconds(0.4f);
    EXPECT_TRUE(gate->AlertText->enabled());
    Seconds(0.2f);  // 2 s after the first blow
    EXPECT_FALSE(gate->AlertText->enabled());
    EXPECT_FALSE(gate->AlertImage->enabled());
}

TEST_F(GateTest, WithEveryEnemyGoneTheThirdBlowOfThirtyFiveBreaksTheGateAndWinsTheLevelOnce) {
    ClearGroupsBut(-1);
    ASSERT_EQ(enemies->childCount(), 0);
    Blow();
    EXPECT_EQ(gate->Hitpoint, 65);
    EXPECT_FALSE(gate->AlertText->enabled());
    Blow();
    EXPECT_EQ(gate->Hitpoint, 30);
    EXPECT_FALSE(Hero::winning);
    const float startY = gate->transform().position().y;

    // 30 - 35 would be -5, but the gate stops at 0. The win follows within this same call, before
    // another frame runs.
    Blow();
    EXPECT_EQ(gate->Hitpoint, 0);
    EXPECT_TRUE(Hero::winning);
    EXPECT_TRUE(girl->WinningTrigger);
    EXPECT_TRUE(TimeScript::Timeout);
    EXPECT_TRUE(CameraOn("GirlCage/WinCamera"));
    EXPECT_EQ(StoredLevels(), 2);
    EXPECT_FALSE(gate->GetComponent<BoxCollider>()->enabled());  // later swings pass through

    Seconds(1);
    EXPECT_GT(gate->transform().position().y, startY + 1.0f);  // it flies up and away
    EXPECT_TRUE(Shown("LevelPanels/WinningUI"));
    EXPECT_EQ(Count(OneShots(), "WinningMusic"), 1);
}

TEST_F(GateTest, OneSlashCountsOnceFromWhereThePlayerAndTheAutopilotStrike) {
    ClearGroupsBut(-1);
    hero->ExitAlert();  // the last kill leaves him out of his alert stance, sword at its usual size
    const Vector3 at = gate->transform().position();
    struct Case {
        float distance;  // from the hero to the gate, facing it
        float left;      // the gate's hit points after one slash
    };
    // 1.5 m is a player walked up to the planks, 1.84 m where the autopilot stops; from 2.3 m on
    // the blade falls short and the swing meets nothing.
    const Case cases[] = {{1.5f, 65}, {1.6f, 65}, {1.8f, 65}, {2.0f, 65}, {2.3f, 100}, {2.6f, 100}};
    for (const Case& c : cases)
        for (float yaw : {-10.0f, 0.0f, 10.0f})
            for (bool second : {false, true}) {
                gate->Hitpoint = 100;
                countdown->DurTime = 100;
                hero->transform().SetPosition(Vector3(at.x, at.y, at.z - c.distance));
                hero->transform().SetRotation(glm::angleAxis(glm::radians(yaw), Vector3(0, 1, 0)));
                Seconds(1);
                hero->AttackOneTime = hero->AttackTwoTime = 1;  // a single slash, not a combo
                second ? hero->Attack2_Click() : hero->Attack1_Click();
                Seconds(1.2f);  // the slash and its return to rest
                EXPECT_EQ(gate->Hitpoint, c.left)
                    << (second ? "second" : "first") << " slash from " << c.distance << " m, turned " << yaw;
            }
}
