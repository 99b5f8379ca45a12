// A save write that fails on a full disk is told on the panel that shows its result, and a won
// level's unlock is written again at the level selection once there is room. Each case runs in a
// child process whose files may not grow past 1 KB (the save's journal needs more).
#include <functional>

#include "Level1Fixture.hpp"
#include "platform/ui/Button.hpp"
#include "save/FullDisk.hpp"

namespace {
constexpr rlim_t kFull = 1024;

// What a child found wrong, one line each; it exits 0 when nothing was.
struct Findings {
    std::string lines;
    void Expect(bool ok, const std::string& what) {
        if (!ok) lines += what + "\n";
    }
    [[noreturn]] void Exit() {
        LiftFileSizeLimit();  // the death test's record of standard error is a file too
        fprintf(stderr, "%s", lines.c_str());
        _exit(lines.empty() ? 0 : 1);
    }
};
}  // namespace

using FullDiskTest = Level1Test;

TEST_F(FullDiskTest, AWinsUnlockThatCannotBeWrittenIsToldOnTheWinPanelAndWrittenAtTheNextLevelSelection) {
    SetSave(2, 1);
    EXPECT_EXIT(
        {
            Findings f;
            const Text& winNotice = *Obj("LevelPanels/WinningUI/SaveNotice").GetComponent<Text>();
            LimitFileSize(kFull);
            girl->Winning();  // as the gate's last blow does
            Hero::winning = true;
            Frames(2);
            f.Expect(Shown("LevelPanels/WinningUI"), "the win panel is not up");
            f.Expect(winNotice.text.find("Level2 is not saved as open yet (") == 0, "win panel: '" + winNotice.text + "'");
            f.Expect(StoredLevels() == 1, "the unlock was written after all");

            // Still full: the level selection tries, fails, and says so; Level2 stays locked.
            panels->Menu();
            Frames(30);
            f.Expect(engine->scene()->name() == "levelScenes", "not on the level selection");
            const auto notice = [&] { return Obj("Canvas/SaveNotice").GetComponent<Text>()->text; };
            const auto level2Open = [&] { return Obj("Canvas/Pages/Object1/Level2").GetComponent<Button>()->interactable; };
            f.Expect(notice().find("Level2 is not saved as open yet (") == 0, "first visit: '" + notice() + "'");
            f.Expect(!level2Open(), "Level2 opened without its unlock written");

            // Room again: the next visit writes it, and Level2 opens on that very visit.
            LiftFileSizeLimit();
            ASSERT_TRUE(engine->LoadSceneNow("levelScenes"));
            Frames(1);
            f.Expect(notice().empty(), "second visit: '" + notice() + "'");
            f.Expect(level2Open(), "Level2 is still locked");
            f.Expect(StoredLevels() == 2, "the unlock was not written");
            // Written once: a later visit has nothing left to write.
            SetSave(2, 1);
            ASSERT_TRUE(engine->LoadSceneNow("levelScenes"));
            f.Expect(StoredLevels() == 1, "the unlock was written twice");
            f.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FullDiskTest, ALifeThatCannotBeSpentIsToldOnTheDeathPanelAndTheHeroStaysDown) {
    SetSave(3, 1);
    hero->PlayerDead();
    Seconds(2.5f);
    ASSERT_TRUE(Shown("LevelPanels/GameLoseUI"));
    const Text& notice = *Obj("LevelPanels/GameLoseUI/SaveNotice").GetComponent<Text>();
    EXPECT_EXIT(
        {
            Findings f;
            LimitFileSize(kFull);
            Click("LevelPanels/GameLoseUI/UseLifeButton");
            f.Expect(Hero::Dead && Shown("LevelPanels/GameLoseUI"), "the hero revived without his life spent");
            f.Expect(notice.text.find("The life could not be spent (") == 0, "death panel: '" + notice.text + "'");
            f.Expect(StoredLifes() == 3, "a life went");

            // Room again: the same press spends it, and the panel's line goes with the panel.
            LiftFileSizeLimit();
            Click("LevelPanels/GameLoseUI/UseLifeButton");
            f.Expect(!Hero::Dead && !Shown("LevelPanels/GameLoseUI"), "no revive once there was room");
            f.Expect(notice.text.empty(), "the line stayed: '" + notice.text + "'");
            f.Expect(StoredLifes() == 2, "the life was not spent");
            f.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}
