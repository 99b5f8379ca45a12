// Each real level scene won through its own gate, on the real save file: winning the highest
// unlocked level opens the next one, a replay of a lower level opens nothing, and Level10 is the
// last.
#include "Level1Fixture.hpp"

namespace {

class LevelUnlockTest : public Level1Test, public ::testing::WithParamInterface<int> {
protected:
    // Plays `level` with `unlocked` levels open in the save: every enemy group gone, then three
    // sword blows of 35 on the level's own gate. Returns the unlocked count the save keeps.
    int WinWith(const std::string& level, int unlocked) {
        SetSave(3, unlocked);
        LevelSelection::ChooseLevel = level;
        EXPECT_TRUE(engine->LoadSceneNow(level)) << (Log::Lines().empty() ? "" : Log::Lines().back());
        Frames(1);
        Transform& enemies = Obj("Enemies").transform();
        for (int i = 0; i < enemies.childCount(); ++i) Destroy(enemies.GetChild(i).gameObject());
        Frames(1);
        GateScript* gate = Obj("Gate").GetComponent<GateScript>();
        for (int blow = 0; blow < 3; ++blow) gate->TakeDamagebyPlayer(35);
        EXPECT_TRUE(Hero::winning) << level;
        EXPECT_TRUE(gate->Girl->GetComponent<GirlScript>()->WinningTrigger) << level;
        return StoredLevels();
    }
};

TEST_P(LevelUnlockTest, WinningTheHighestUnlockedLevelOpensTheNextAndAReplayOpensNothing) {
    const int n = GetParam();
    const std::string level = "Level" + std::to_string(n);
    EXPECT_EQ(WinWith(level, n), n < 10 ? n + 1 : 10) << level << " won with " << n << " unlocked";
    if (n < 10) {
        EXPECT_EQ(WinWith(level, n + 1), n + 1) << level << " replayed with " << n + 1 << " unlocked";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelUnlockTest, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
