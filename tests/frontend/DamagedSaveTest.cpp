// A damaged or unusable save never stops the level selection: each failed access leaves one log
// line (or, for a granted life, the error panel), and the screen keeps its editor state.
#include <sys/stat.h>

#include <fstream>

#include "FrontendHarness.hpp"
#include "frontend/LevelController.hpp"

namespace fs = std::filesystem;

namespace {
// One way to spoil a save, with what the level selection should still manage on it. The two flags
// are separate from failedReads because lives and levels can fail independently: a lost Levels
// table leaves the lives readable.
struct Damage {
    const char* name;
    void (*make)(FrontendTest&);  // leaves DbScript::ConnectionString pointing at the damaged save
    int failedReads;              // of the 12 reads on entering: rating, lives, ten lock buttons
    bool livesReadable;
    bool levelsReadable;
};

// The unnamed stream is closed at the end of the statement, so the bytes are on disk before any
// reader opens the path.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The expected counts follow from what each row breaks. A file that cannot be used at all fails 1
// rating + 1 lives + 10 lock button reads = 12, a bad Lifecount fails only the lives read, and a
// missing Levels table fails the ten buttons.
const Damage kDamages[] = {
    {"zero-length file", [](FrontendTest& t) {
         // No MakeSave here: the row writes its own file and sets the path itself, so no tables
         // exist to be read.
         DbScript::ConnectionString = (t.root / "empty.db").string();
         WriteFile(DbScript::ConnectionString, "");
     }, 12, false, false},
    {"random bytes", [](FrontendTest& t) {
         DbScript::ConnectionString = (t.root / "noise.db").string();
         std::string noise(4096, '\0');
         // Computed noise gives the same bytes on every run: byte 0 is 0 and byte 1 is 187, so the
         // file cannot start with SQLite's header text.
         for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
         WriteFile(DbScript::ConnectionString, noise);
     }, 12, false, false},
    {"Lifecount that is not a number", [](FrontendTest& t) {
         t.MakeSave(2, 3, 0);
         // SQLite keeps text that does not convert to a number even in an integer column, so the
         // update succeeds and the trouble shows only when the value is read.
         t.Exec("UPDATE Lifes SET Lifecount='many'");
     }, 1, false, true},
    {"missing table Levels", [](FrontendTest& t) {
         t.MakeSave(2, 3, 0);
         // Lifes and RatingController stay whole, so a granted life still lands although all ten
         // buttons fail.
         t.Exec("DROP TABLE Levels");
     }, 10, true, false},
    {"row 1 of Lifes removed", [](FrontendTest& t) {
         t.MakeSave(2, 3, 0);
         t.Exec("DELETE FROM Lifes");
     }, 1, false, true},
    {"path that is a directory", [](FrontendTest& t) {
         DbScript::ConnectionString = (t.root / "folder.db").string();
         fs::create_directories(DbScript::ConnectionString);
     }, 12, false, false},
    {"path never set (start screen skipped)", [](FrontendTest&) { DbScript::ConnectionString.clear(); }, 12, false,
     false},
};
}  // namespace

TEST_F(FrontendTest, DamagedSavesLeaveOneLogLinePerFailedReadAndTheScreenWorking) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        // Each row starts from an empty folder, so a save made for the row before cannot be picked
        // up.
        fs::remove_all(root);
        fs::create_directories(root);
        d.make(*this);
        // SetUp leaves this at 0. It is raised for each row so that the rate panel's state below
        // depends on whether the rating could be read.
        StartScript::RatePanelEnabled = 1;
        // Cleared after the damage is done and before the scene loads, so the count below covers
        // only entering the screen and its two frames.
        Log::Clear();
        Load("levelScenes");
        Frames(2);

        EXPECT_EQ(static_cast<int>(Log::Lines().size()), d.failedReads);
        const std::string label = Get<Text>("Canvas/LivesCard/LifeText").text;
        // The readable rows were made by MakeSave(2, 3, 0), hence 2 lives.
        if (d.livesReadable) EXPECT_EQ(label, "Lifes :2");
        else EXPECT_EQ(label, "Lifes :0");  // as the scene file has it
        // The save unlocks 3 levels, so Level1 is open whenever the value can be read. After a
        // failed read the button stays off and its lock image stays on.
        EXPECT_EQ(Get<Button>("Canvas/Pages/Object1/Level1").interactable, d.levelsReadable);
        EXPECT_EQ(Get<Image>("Canvas/Pages/Object1/Level1/Lock").enabled(), !d.levelsReadable);
        // Twelve failures include the rating read, and then the panel stays hidden. The other rows
        // hold Rated 0, which can be read and brings the panel up.
        EXPECT_EQ(Shown("Canvas/RatePanel"), d.failedReads != 12);

        // A granted life either lands or shows the error panel with the failure's message.
        Log::Clear();
        Get<LevelController>("LevelManager").AddLifes(1);
        EXPECT_EQ(Shown("Canvas/ErrorPanel"), !d.livesReadable);
        EXPECT_EQ(Shown("Canvas/CongratsUI"), d.livesReadable);
        const std::string message = Get<Text>("Canvas/ErrorPanel/Card/ErrorText").text;
        EXPECT_EQ(message.empty(), d.livesReadable) << message;
        // A failed grant is reported by the panel alone. A log line here would mean the same
        // failure was told twice.
        EXPECT_TRUE(Log::Lines().empty());
        if (!d.livesReadable) {
            Click("Canvas/ErrorPanel/Card/OkButton");
            EXPECT_FALSE(Shown("Canvas/ErrorPanel"));
        }
        Frames(2);
        EXPECT_EQ(SceneName(), "levelScenes");
    }
}

// Permissions mean nothing to root, so these run in a child process as the unprivileged user.
TEST_F(FrontendTest, ASaveThatCannotBeWrittenShowsTheErrorPanelWhenALifeIsGranted) {
    // Exactly one flag is set in each case, so the child meets a single obstacle.
    struct Case {
        const char* name;
        bool fileReadOnly;
        bool folderReadOnly;
    };
    const Case cases[] = {{"read-only file", true, false}, {"read-only folder", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root / c.name;
        fs::create_directories(dir);
        DbScript::ConnectionString = (dir / "quillmarsh.db").string();
        // The tables are created while the folder is still writable; the modes are narrowed only
        // afterwards. The fresh save holds 2 lives, the number the child and the final check
        // expect.
        DbScript::CreateTable();
        // mkdtemp makes the root with mode 0700, which would keep the unprivileged child from
        // reaching the save at all.
        chmod(root.c_str(), 0755);
        chmod(DbScript::ConnectionString.c_str(), c.fileReadOnly ? 0444 : 0666);
        // SQLite needs to create its journal beside the database, so a read-only folder stops a
        // write even though the file itself has mode 0666.
        chmod(dir.c_str(), c.folderReadOnly ? 0555 : 0777);
        // The child reports through its exit code, 10 to 14 naming the step that failed, and
        // through stderr, which must match the pattern. The group is dropped before the user,
        // since a process that has given up root may no longer change its group. The parent keeps
        // its own user, engine and log.
        EXPECT_EXIT(
            {
                if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
                Log::Clear();
                Load("levelScenes");
                Frames(2);
                if (!Log::Lines().empty()) _exit(11);  // reading still works
                if (Get<Text>("Canvas/LivesCard/LifeText").text != "Lifes :2") _exit(12);
                Get<LevelController>("LevelManager").AddLifes(1);
                if (!Shown("Canvas/ErrorPanel") || Shown("Canvas/CongratsUI")) _exit(13);
                if (Get<Text>("Canvas/LivesCard/LifeText").text != "Lifes :2") _exit(14);
                fprintf(stderr, "%s\n", Get<Text>("Canvas/ErrorPanel/Card/ErrorText").text.c_str());
                _exit(0);
            },
            ::testing::ExitedWithCode(0), "attempt to write a readonly database");
        // Read by the parent from disk. SQLite falls back to reading only when a file opened for
        // read and write is write-protected, so this works for the read-only file too.
        EXPECT_EQ(Stored("SELECT Lifecount FROM Lifes"), "2");
    }
}

namespace {
// Stream buffer iterators skip no whitespace, so the result can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files beside the save whose names start with "quillmarsh.db.damaged-".
std::vector<fs::path> KeptAside(const std::string& save) {
    std::vector<fs::path> kept;
    // rfind limited to position 0 can match only at the start of the name, which makes it a prefix
    // test. The order of the entries is unspecified.
    for (const auto& entry : fs::directory_iterator(fs::path(save).parent_path()))
        if (entry.path().filename().string().rfind("quillmarsh.db.damaged-", 0) == 0) kept.push_back(entry.path());
    return kept;
}
}  // namespace

TEST_F(FrontendTest, ASaveThatIsNotADatabaseIsKeptAsideAndAFreshOneStartedWithOneLineOnTheLevelSelection) {
    struct Case {
        const char* name;
        std::string (*damage)(const std::string& sound);  // the damaged bytes made from a sound save
    };
    // The cut saves keep the start of a real header, unlike the noise. SQLite's header takes 100
    // bytes, so 60 end inside it, while 4096 keep the whole first page and lose the tables' later
    // pages.
    const Case cases[] = {
        {"random bytes", [](const std::string& sound) {
             std::string noise(sound.size(), '\0');
             for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
             return noise;
         }},
        {"a save cut short after its first page", [](const std::string& sound) { return sound.substr(0, 4096); }},
        {"a save cut short inside its header", [](const std::string& sound) { return sound.substr(0, 60); }},
        {"a save missing only its last page", [](const std::string& sound) { return sound.substr(0, sound.size() - 4096); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also clears the file kept aside by the case before, without which the count of one
        // below would not hold.
        fs::remove_all(root);
        // All three values differ from a first start's 2, 1 and 0, so the old content cannot pass
        // for a fresh save.
        MakeSave(5, 7, 1);
        const std::string damaged = c.damage(Slurp(DbScript::ConnectionString));
        std::ofstream(DbScript::ConnectionString, std::ios::binary | std::ios::trunc) << damaged;
        Log::Clear();
        // The route matters: random bytes met by levelScenes directly cost twelve failed reads in
        // the first test, while passing through StartScreen gets the save replaced.
        Load("StartScreen");
        Frames(2);
        Load("levelScenes");
        Frames(2);

        // Never deleted: the damaged file is kept whole beside the fresh save.
        const std::vector<fs::path> kept = KeptAside(DbScript::ConnectionString);
        // An assertion that stops the test, because kept[0] is used below.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(Slurp(kept[0]), damaged);
        // The fresh save is a first start's.
        EXPECT_EQ(Stored("SELECT Lifecount || ',' || (SELECT UnlockLevels FROM Levels) || ',' || "
                         "(SELECT Rated FROM RatingController) FROM Lifes"), "2,1,0");
        EXPECT_EQ(Get<Text>("Canvas/LivesCard/LifeText").text, "Lifes :2");
        EXPECT_TRUE(Get<Button>("Canvas/Pages/Object1/Level1").interactable);
        const std::string notice = Get<Text>("Canvas/SaveNotice").text;
        EXPECT_NE(notice.find("a new one was started"), std::string::npos) << notice;
        EXPECT_NE(notice.find(kept[0].filename().string()), std::string::npos) << notice;
        // The notice is the only line, so none of the reads from the fresh save failed.
        EXPECT_EQ(Log::Lines(), std::vector<std::string>{notice});

        // Told once: the next visit is quiet and moves nothing more.
        Load("StartScreen");
        Load("levelScenes");
        Frames(1);
        EXPECT_EQ(Get<Text>("Canvas/SaveNotice").text, "");
        EXPECT_EQ(KeptAside(DbScript::ConnectionString).size(), 1u);
    }
}

TEST_F(FrontendTest, AReadableSaveWithOddValuesIsKeptAndReadByTheUsualRules) {
    struct Case {
        const char* unlockLevels;
        int failedReads;  // of the ten lock buttons
    };
    // The values are pasted into the SQL, so the text carries its own quotes. 11 and -1 are read
    // without error yet leave Level1 locked; the text fails once for each of the ten buttons.
    const Case cases[] = {{"11", 0}, {"-1", 0}, {"'text'", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockLevels);
        fs::remove_all(root);
        MakeSave(2, 1, 1);
        Exec(std::string("UPDATE Levels SET UnlockLevels=") + c.unlockLevels);
        Log::Clear();
        Load("StartScreen");
        Load("levelScenes");
        Frames(1);

        // An odd value in a sound database is not damage to the file, so nothing is moved and no
        // notice appears.
        EXPECT_TRUE(KeptAside(DbScript::ConnectionString).empty());
        EXPECT_EQ(Get<Text>("Canvas/SaveNotice").text, "");
        EXPECT_EQ(static_cast<int>(Log::Lines().size()), c.failedReads);
        EXPECT_FALSE(Get<Button>("Canvas/Pages/Object1/Level1").interactable);
        EXPECT_EQ(Get<Text>("Canvas/LivesCard/LifeText").text, "Lifes :2");
    }
}
