// Two games changing one save at the same moment: each change waits for the other's write and
// lands on top of it, so two lives granted at once are two lives, and two spent are two.
#include <sys/wait.h>

#include <functional>
#include <vector>

#include "level/Level1Fixture.hpp"
#include "frontend/LevelController.hpp"
#include "save/SaveConnection.hpp"

namespace {
// Runs `body` in two child processes released at the same instant; their exit statuses.
std::vector<int> RunTwoAtOnce(const std::function<int()>& body) {
    int go[2];
    if (pipe(go) != 0) return {};
    std::vector<pid_t> pids;
    for (int i = 0; i < 2; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(go[1]);
            char c;
            while (read(go[0], &c, 1) > 0) {}  // the parent's close releases both at once
            _exit(body());
        }
        pids.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    std::vector<int> statuses;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

constexpr int kPresses = 40;  // by each of the two games
}  // namespace

using TwoGamesTest = Level1Test;

TEST_F(TwoGamesTest, TwoGamesChangingTheLivesAtOnceBothCountEveryChange) {
    struct Case {
        const char* what;
        const char* scene;
        int delta;                                 // the change of one press
        std::function<bool(TwoGamesTest&)> press;  // true when the press did its part
    };
    const Case cases[] = {
        {"+1 LIFE videos on the level selection", "levelScenes", +1,
         [](TwoGamesTest& t) {
             t.Obj("LevelManager").GetComponent<LevelController>()->AddLifes(1);
             t.Obj("Canvas/CongratsUI").SetActive(false);
             return !t.Shown("Canvas/ErrorPanel");
         }},
        {"Use a Life presses on the death panel", "Level1", -1,
         [](TwoGamesTest& t) {
             Hero::Dead = true;
             t.Obj("Player").GetComponent<Hero>()->UseLife();
             return !Hero::Dead;  // revived
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine->LoadSceneNow(c.scene));
        Frames(1);
        SetSave(1000, 1);
        const std::vector<int> statuses = RunTwoAtOnce([&] {
            for (int i = 0; i < kPresses; ++i)
                if (!c.press(*this)) return 1;
            return 0;
        });
        EXPECT_EQ(statuses, (std::vector<int>{0, 0})) << "a press failed (see the log) or did nothing";
        EXPECT_EQ(StoredLifes(), 1000 + 2 * kPresses * c.delta);
    }
}
