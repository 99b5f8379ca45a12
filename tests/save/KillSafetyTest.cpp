// A save file must survive the game being killed at any moment: after a SIGKILL the file passes
// SQLite's integrity check and holds either the last finished write or the one in flight.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "SaveFixture.hpp"
#include "level/Level1Fixture.hpp"
#include "frontend/LevelController.hpp"
#include "save/SaveConnection.hpp"
#include "save/SettingsFile.hpp"

namespace fs = std::filesystem;

namespace {
// What the helper process reports through its pipe: a value it is about to write, then the same
// value once the statement has finished.
struct Report {
    int32_t value;
    int32_t finished;
};

void Send(int fd, Report r) {
    if (write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
}

// Spends and grants lives for ever, the way a revive and a rewarded video do.
[[noreturn]] void SpendAndGrantForEver(int fd) {
    for (unsigned i = 0;; ++i) {
        SaveConnection c;
        const int n = c.Get<Lifes>(1).LifecountValue();
        const int next = (i % 3 == 2 && n > 0) ? n - 1 : n + 1;
        Send(fd, {next, 0});
        c.SetLifecount(next);
        Send(fd, {next, 1});
    }
}

// Spends a life through the death panel's own operation again and again.
[[noreturn]] void UseLivesForEver(int fd, Hero& hero) {
    for (;;) {
        const int next = SaveConnection{}.Get<Lifes>(1).LifecountValue() - 1;
        Send(fd, {next, 0});
        hero.UseLife();
        Send(fd, {next, 1});
    }
}

// Wins the highest unlocked level again and again, and starts the ten levels over after the last.
[[noreturn]] void WinLevelsForEver(int fd, GirlScript& girl) {
    for (;;) {
        const int unlocked = SaveConnection{}.Get<Levels>(1).UnlockLevels;
        if (unlocked >= LevelUnlock::kLastLevel) {
            Send(fd, {1, 0});
            SaveConnection{}.SetUnlockLevels(1);
            Send(fd, {1, 1});
            continue;
        }
        LevelSelection::ChooseLevel = "Level" + std::to_string(unlocked);
        Send(fd, {unlocked + 1, 0});
        girl.Winning();
        Send(fd, {unlocked + 1, 1});
    }
}

// Makes a fresh save again and again, as a first start does.
[[noreturn]] void FirstStartForEver(int fd, const std::string& path) {
    for (int32_t i = 0;; ++i) {
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(path + "-journal", ec);
        DbScript::DataBaseConnection();
        DbScript::CreateTable();
        Send(fd, {i, 1});
    }
}

// Two games on one folder: each changes its settings before every change of the lives. A report
// {delta, 0} comes before a change of the lives by delta, {delta, 1} once it landed, {0, 1} when
// it did not; {0, 2} says the game is ready to start.
constexpr int32_t kReady = 2;

void ChangeSettings(int i) {
    SettingsFile::Change([i](PlayerSettings& s) {
        s.musicVolume = static_cast<float>(i % 11) / 10;
        s.layouts["19.5:9"]["JoystickPad"] = {static_cast<float>(i % 97), 220};
    });
}

// Spends lives through the death panel's button, reviving the hero each time.
[[noreturn]] void SpendLivesAndChangeSettings(int fd, Hero& hero) {
    Send(fd, {0, kReady});
    for (int i = 0;; ++i) {
        ChangeSettings(i);
        Hero::Dead = true;
        Send(fd, {-1, 0});
        hero.UseLife();
        Send(fd, Hero::Dead ? Report{0, 1} : Report{-1, 1});
    }
}

// Grants lives as a watched +1 LIFE video does on the level selection.
[[noreturn]] void GrantLivesAndChangeSettings(int fd, Level1Test& t) {
    if (!t.engine->LoadSceneNow("levelScenes")) _exit(5);
    LevelController& levels = *t.Obj("LevelManager").GetComponent<LevelController>();
    Send(fd, {0, kReady});
    for (int i = 0;; ++i) {
        ChangeSettings(i);
        Send(fd, {+1, 0});
        levels.AddLifes(1);
        const bool failed = t.Shown("Canvas/ErrorPanel");
        Send(fd, failed ? Report{0, 1} : Report{+1, 1});
        t.Obj("Canvas/ErrorPanel").SetActive(false);
        t.Obj("Canvas/CongratsUI").SetActive(false);
    }
}

std::vector<Report> ReadAll(int fd) {
    std::vector<Report> out;
    Report r;
    while (read(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) out.push_back(r);
    return out;
}

// Runs `body` in a child process, kills it with SIGKILL after `delay`, returns its reports.
template <typename F>
std::vector<Report> RunAndKill(std::chrono::microseconds delay, F&& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(4);
    }
    close(fds[1]);
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<Report> reports = ReadAll(fds[0]);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the helper ended on its own, status " << status;
    return reports;
}

std::string IntegrityCheck(const std::string& path) {
    SQLite::Database db(path, SQLite::OPEN_READWRITE);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

int LifesNow() { return SaveConnection{}.Get<Lifes>(1).LifecountValue(); }
int LevelsNow() { return SaveConnection{}.Get<Levels>(1).UnlockLevels; }

// Kills `writer` at 40 random moments. After each kill the file passes the integrity check and
// `storedSql` (row 1's value as "type:value") shows the last finished write or the one in flight;
// `current` reads the value the next round starts from.
void KillWhileWriting(const std::string& path, const std::string& storedSql, int (*current)(),
                      const std::function<void(int)>& writer, unsigned seed) {
    std::mt19937 rng(seed);
    int expected = current();
    int finished = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(500, 25000)(rng));
        const std::vector<Report> reports = RunAndKill(delay, writer);

        ASSERT_EQ(IntegrityCheck(path), "ok");
        const std::string stored = SaveFixture::Text(path, storedSql);
        for (const Report& r : reports)
            if (r.finished) {
                expected = r.value;
                ++finished;
            }
        const int inFlight = !reports.empty() && !reports.back().finished ? reports.back().value : expected;
        EXPECT_TRUE(stored == "integer:" + std::to_string(expected) || stored == "integer:" + std::to_string(inFlight))
            << "stored " << stored << ", last finished " << expected << ", in flight " << inFlight;
        expected = current();
    }
    // A writer that never got a write done would pass the rounds above without being tried.
    EXPECT_GT(finished, 0) << "no write finished before any kill";
}

const char* const kStoredLifes = "SELECT typeof(Lifecount) || ':' || Lifecount FROM Lifes WHERE id=1";
const char* const kStoredLevels = "SELECT typeof(UnlockLevels) || ':' || UnlockLevels FROM Levels WHERE id=1";
}  // namespace

using KillSafetyTest = SaveFixture;

TEST_F(KillSafetyTest, LivesHoldAFinishedOrInFlightWriteAfterAKillAtAnyMoment) {
    StartScreenVisit();
    KillWhileWriting(DbScript::ConnectionString, kStoredLifes, LifesNow, SpendAndGrantForEver, 12345);
}

using KillSafetyLevel1Test = Level1Test;

// The writes of the level itself, made by the real components of a loaded Level1: a life spent
// by the death panel's button and the next level unlocked by a win.
TEST_F(KillSafetyLevel1Test, ASpentLifeAndAnUnlockedLevelHoldAFinishedOrInFlightWriteAfterAKillAtAnyMoment) {
    SetSave(1000000, 1);  // lives enough for every revive the rounds can make
    struct Case {
        const char* what;
        const char* storedSql;
        int (*current)();
        std::function<void(int)> writer;
    };
    const Case cases[] = {
        {"a life spent", kStoredLifes, LifesNow, [this](int fd) { UseLivesForEver(fd, *hero); }},
        {"a level unlocked", kStoredLevels, LevelsNow, [this](int fd) { WinLevelsForEver(fd, *girl); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KillWhileWriting(DbScript::ConnectionString, c.storedSql, c.current, c.writer, 4242);
    }
}

TEST_F(KillSafetyTest, AFirstStartKilledHalfWayLeavesNoHalfMadeSave) {
    std::mt19937 rng(777);
    DbScript::DataBaseConnection();
    const std::string path = DbScript::ConnectionString;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(200, 8000)(rng));
        RunAndKill(delay, [&](int fd) { FirstStartForEver(fd, path); });
        if (!fs::exists(path)) continue;  // killed between removing and re-creating the file

        ASSERT_EQ(IntegrityCheck(path), "ok");
        const int tables = Count(path, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name!='sqlite_sequence'");
        if (tables == 0) {
            // The next start finishes the job.
            DbScript::CreateTable();
        } else {
            ASSERT_EQ(tables, 3);
        }
        EXPECT_EQ(Count(path, "SELECT count(*) FROM Lifes WHERE id=1 AND Lifecount=2"), 1);
        EXPECT_EQ(Count(path, "SELECT count(*) FROM Levels WHERE id=1 AND UnlockLevels=1"), 1);
        EXPECT_EQ(Count(path, "SELECT count(*) FROM RatingController WHERE id=1 AND Rated=0"), 1);
    }
}

// Two games at once on one folder, both killed at the same random moment: the settings file is
// whole or absent, the save passes the integrity check, and every change of the lives that a game
// reported as landed is in it (the one each had in flight may or may not be).
TEST_F(KillSafetyLevel1Test, TwoGamesOnOneFolderKilledAtOnceLeaveWholeSettingsAndEveryReportedLife) {
    SetSave(1000000, 1);
    std::mt19937 rng(2024);
    const std::function<void(int)> games[] = {
        [this](int fd) { SpendLivesAndChangeSettings(fd, *hero); },
        [this](int fd) { GrantLivesAndChangeSettings(fd, *this); },
    };
    int landed = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int before = LifesNow();
        pid_t pids[2];
        int fds[2];
        for (int g = 0; g < 2; ++g) {
            int p[2];
            ASSERT_EQ(pipe(p), 0);
            pids[g] = fork();
            if (pids[g] == 0) {
                close(p[0]);
                games[g](p[1]);
            }
            close(p[1]);
            fds[g] = p[0];
        }
        for (int fd : fds) {
            Report ready{};
            ASSERT_EQ(read(fd, &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
            ASSERT_EQ(ready.finished, kReady);
        }
        // Until the kill, a reader finds the settings file whole whenever it is there.
        const auto killAt = std::chrono::steady_clock::now() +
                            std::chrono::microseconds(std::uniform_int_distribution<int>(1000, 60000)(rng));
        int damagedReads = 0;
        while (std::chrono::steady_clock::now() < killAt) {
            Log::Clear();
            SettingsFile::Load(SettingsFile::Path());
            damagedReads += !Log::Lines().empty();
        }
        for (pid_t pid : pids) kill(pid, SIGKILL);
        EXPECT_EQ(damagedReads, 0);
        int expected = before;
        std::vector<int> inFlight;
        for (int g = 0; g < 2; ++g) {
            int status = 0;
            waitpid(pids[g], &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status)) << "game " << g << " ended on its own, status " << status;
            const std::vector<Report> reports = ReadAll(fds[g]);
            close(fds[g]);
            for (const Report& r : reports)
                if (r.finished == 1) {
                    expected += r.value;
                    landed += r.value != 0;
                }
            if (!reports.empty() && reports.back().finished == 0) inFlight.push_back(reports.back().value);
        }

        ASSERT_EQ(IntegrityCheck(DbScript::ConnectionString), "ok");
        const int stored = LifesNow();
        bool explained = false;
        for (unsigned mask = 0; mask < (1u << inFlight.size()); ++mask) {
            int sum = expected;
            for (size_t i = 0; i < inFlight.size(); ++i) sum += (mask >> i) & 1 ? inFlight[i] : 0;
            explained = explained || stored == sum;
        }
        EXPECT_TRUE(explained) << "stored " << stored << ", reported " << expected << ", in flight "
                               << inFlight.size();
        const std::string settings = SettingsFile::Path();
        if (fs::exists(settings)) {
            Log::Clear();
            SettingsFile::Load(settings);
            EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
        }
    }
    EXPECT_GT(landed, 0) << "no change of the lives landed before any kill";
}
