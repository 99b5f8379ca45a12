/*
 * Tests how the save database is made, copied and kept across starts, on the desktop and on a
 * phone. DataBaseConnection settles the path and puts a file there, CreateTable then fills it with
 * three tables of one row each, and the tests need them in that order. The result is read back
 * through SaveConnection, which opens the path held in the static DbScript::ConnectionString, or
 * by SQL run directly on the file. Failures inside the two start steps are dropped, so the tests
 * look for them in what the file holds, in the log and in errors thrown by a later SaveConnection.
 */
#include <zip.h>

#include <fstream>
#include <memory>

#include "FullDisk.hpp"
#include "SaveFixture.hpp"
#include "save/SaveConnection.hpp"

namespace fs = std::filesystem;

namespace {
// Row 1 of the three tables in the order lives, unlocked level, rated; a new save is {2, 1, 0}.
// The defaulted comparison is what lets EXPECT_EQ take two of these.
struct Values {
    int lifes, levels, rated;
    bool operator==(const Values&) const = default;
};
// Works only on a complete save: Get throws SaveError when the table or its row 1 is missing.
Values ReadValues() {
    SaveConnection c;
    return {c.Get<Lifes>(1).LifecountValue(), c.Get<Levels>(1).UnlockLevels, c.Get<RatingController>(1).Rated};
}
// The sum is 3 when each table has just its one row, so a start that inserts its rows again shows
// up as a higher number. SQLite refuses the whole query if one of the tables is missing.
int RowCount(const std::string& path) {
    return SaveFixture::Count(path, "SELECT (SELECT count(*) FROM Lifes) + (SELECT count(*) FROM Levels) + "
                                    "(SELECT count(*) FROM RatingController)");
}

// A phone package: a zip holding `entry` with these bytes.
void WritePackage(const fs::path& zipPath, const std::string& entry, const std::string& bytes) {
    int err = 0;
    // The pointer closes the archive when a failed check below returns early.
    std::unique_ptr<zip_t, decltype(&zip_close)> z(zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err),
                                                   &zip_close);
    ASSERT_TRUE(z) << "zip_open " << err;
    // The last argument 0 leaves the buffer with the caller, so bytes must stay alive until
    // zip_close has written the archive.
    zip_source_t* src = zip_source_buffer(z.get(), bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(z.get(), entry.c_str(), src, ZIP_FL_OVERWRITE), 0);
    // libzip writes the archive only on closing, so the result is checked here. release() gives up
    // the handle first, or the pointer would close it a second time.
    ASSERT_EQ(zip_close(z.release()), 0);
}
std::string FileBytes(const fs::path& p) {
    // Binary mode keeps the database bytes unchanged on platforms that translate line ends.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

using DbScriptTest = SaveFixture;

TEST_F(DbScriptTest, FirstDesktopStartCreatesAnEmptyFileThenTablesWithTwoLivesLevelOneNotRated) {
    DbScript::DataBaseConnection();
    EXPECT_EQ(DbScript::ConnectionString, DesktopSavePath());
    ASSERT_TRUE(fs::is_regular_file(DesktopSavePath()));
    EXPECT_EQ(fs::file_size(DesktopSavePath()), 0u);

    DbScript::CreateTable();
    EXPECT_EQ(ReadValues(), (Values{2, 1, 0}));
    EXPECT_EQ(RowCount(DesktopSavePath()), 3);
    SaveConnection c;
    // SQLite keeps the last id handed out for each AUTOINCREMENT table here, so 1 means a single
    // insert was made into each.
    for (const sqlite_sequence& s : c.Sequences()) EXPECT_EQ(s.seq, 1) << s.ToString();
    EXPECT_EQ(c.Sequences().size(), 3u);
    // sqlite_master keeps the column list as it was written, so the spacing counts in this
    // comparison too.
    EXPECT_EQ(Text(DesktopSavePath(), "SELECT sql FROM sqlite_master WHERE name='Lifes'"),
              "CREATE TABLE Lifes( id INTEGER PRIMARY KEY AUTOINCREMENT,Lifecount INTEGER not null)");
}

TEST_F(DbScriptTest, LaterStartsChangeNothingInTheFile) {
    StartScreenVisit();
    // Values unlike those of a new save, so that a later start resetting them to 2 and 1 would be
    // noticed.
    Exec(DesktopSavePath(), "UPDATE Lifes SET Lifecount=5; UPDATE Levels SET UnlockLevels=4");
    for (int visit = 0; visit < 3; ++visit) StartScreenVisit();
    EXPECT_EQ(ReadValues(), (Values{5, 4, 0}));
    EXPECT_EQ(RowCount(DesktopSavePath()), 3);
}

TEST_F(DbScriptTest, AFileWithOnlyTableLifesNeverGetsTheOthers) {
    // SQLite creates a missing database file but not the folders above it.
    fs::create_directories(fs::path(DesktopSavePath()).parent_path());
    Exec(DesktopSavePath(), "CREATE TABLE Lifes( id INTEGER PRIMARY KEY AUTOINCREMENT,Lifecount INTEGER not null)");
    StartScreenVisit();
    // sqlite_sequence is left out because SQLite adds it by itself for an AUTOINCREMENT table.
    EXPECT_EQ(Count(DesktopSavePath(), "SELECT count(*) FROM sqlite_master WHERE type='table' AND name!='sqlite_sequence'"), 1);
    SaveConnection c;
    EXPECT_THROW(c.Get<Lifes>(1), SaveError);  // the table is there, its row 1 never was
    EXPECT_THROW(c.Get<Levels>(1), SaveError);
    EXPECT_THROW(c.Get<RatingController>(1), SaveError);
}

TEST_F(DbScriptTest, FirstRunStatementsAreAllOrNothing) {
    // Levels already there: the first CREATE succeeds, the second fails, and nothing may remain
    // of the first, or every later start would stop at "Lifes already exists" with no rows in it.
    fs::create_directories(fs::path(DesktopSavePath()).parent_path());
    Exec(DesktopSavePath(), "CREATE TABLE Levels(id INTEGER PRIMARY KEY, UnlockLevels INTEGER)");
    StartScreenVisit();
    EXPECT_EQ(Count(DesktopSavePath(), "SELECT count(*) FROM sqlite_master WHERE name='Lifes'"), 0);
}

TEST_F(DbScriptTest, PhoneStartsCopyThePackagedFileOnceAndThenKeepTheCopy) {
    struct Case {
        const char* name;
        bool packagedHoldsTables;  // else the packaged file is empty
        Values expected;
    };
    const Case cases[] = {{"empty packaged file", false, {2, 1, 0}}, {"complete packaged file", true, {7, 4, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root / c.name;
        fs::create_directories(dir);
        // Each case has its own data folder, so the second does not find the copy made by the
        // first.
        Application::SetDataDirectory(dir.string());
        const fs::path packaged = dir / "packaged.db";
        // Makes a file of 0 bytes, which SQLite takes as a database without tables.
        std::ofstream(packaged).close();
        if (c.packagedHoldsTables) MakeCompleteSave(packaged.string(), 7, 4, 1);
        const fs::path zip = dir / "game.apk";
        WritePackage(zip, "assets/quillmarsh.db", FileBytes(packaged));
        Application::SetPackageArchive(zip.string());
        Application::SetPlatform(RuntimePlatform::Android);

        StartScreenVisit();
        EXPECT_EQ(DbScript::ConnectionString, Application::persistentDataPath() + "/quillmarsh.db");
        // From the empty package the tables are made after the copy, giving {2, 1, 0}; from the
        // complete one the packaged {7, 4, 1} must come through untouched.
        EXPECT_EQ(ReadValues(), c.expected);

        // Later starts find the copy: a package that can no longer be read changes nothing.
        Exec(DbScript::ConnectionString, "UPDATE Lifes SET Lifecount=9");
        // With the package gone, a start that tried to copy again could not bring the 9 back.
        fs::remove(zip);
        StartScreenVisit();
        EXPECT_EQ(ReadValues().lifes, 9);
        EXPECT_EQ(RowCount(DbScript::ConnectionString), 3);
    }
}

TEST_F(DbScriptTest, APhonePackageThatCannotBeReadEndsTheCopyAtOnce) {
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetPackageArchive((root / "missing.apk").string());
    DbScript::DataBaseConnection();
    EXPECT_EQ(DbScript::ConnectionString, Application::persistentDataPath() + "/quillmarsh.db");
    // The path is set although nothing could be copied to it.
    EXPECT_FALSE(fs::exists(DbScript::ConnectionString));
    EXPECT_TRUE(Log::Lines().empty());

    // This archive opens properly, so the copy fails at the next step, when the entry is looked
    // up.
    WritePackage(root / "other.apk", "assets/elsewhere.db", "x");  // the entry is missing
    Application::SetPackageArchive((root / "other.apk").string());
    DbScript::DataBaseConnection();
    EXPECT_FALSE(fs::exists(DbScript::ConnectionString));
}

TEST_F(DbScriptTest, FailuresAreDroppedAndThePathKeepsItsValue) {
    // The StreamingAssets folder cannot be made: a plain file stands where it should be.
    fs::create_directories(Application::dataPath());
    std::ofstream(Application::dataPath() + "/StreamingAssets").close();
    StartScreenVisit();
    EXPECT_EQ(DbScript::ConnectionString, DesktopSavePath());
    EXPECT_TRUE(Log::Lines().empty());
    // The path is set but no file could be made there, so opening the save is where the failure
    // finally shows.
    EXPECT_THROW(SaveConnection{}, SaveError);
}

TEST_F(DbScriptTest, EveryAccessFailsBeforeThePathIsSet) {
    DbScript::CreateTable();  // dropped, and creates nothing anywhere
    try {
        SaveConnection c;
        // Reached only if the constructor did not throw.
        FAIL() << "opened without a path";
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), "The save database path is not set");
    }
}

TEST_F(DbScriptTest, AFirstStartOnAFullDiskLeavesNoFileBehindAndTheNextStartWithRoomMakesTheSave) {
    // Full at once, full after a little of the journal, full part-way through the file itself.
    for (const rlim_t room : {rlim_t{0}, rlim_t{1024}, rlim_t{6000}}) {
        SCOPED_TRACE(room);
        // The child process works on the same disk as this one, so the save it completes in one
        // round must go before the next, which has to be a first start again.
        fs::remove_all(Application::dataPath());
        // The block runs in a child process, so the file size limit cannot affect the tests that
        // follow. The child must end with code 0 and its standard error must match the notice.
        EXPECT_EXIT(
            {
                LimitFileSize(room);
                StartScreenVisit();
                LiftFileSizeLimit();  // the death test's own record of standard error is a file too
                const std::string save = DbScript::ConnectionString;
                if (fs::exists(save) || fs::exists(save + "-journal")) {
                    // Code 1 means a file was left behind and code 2 that the second start made
                    // wrong values; this line tells which file it was.
                    fprintf(stderr, "left behind: %s\n", fs::exists(save) ? "the save" : "its journal");
                    _exit(1);
                }
                fprintf(stderr, "%s\n", DbScript::Notice.c_str());
                StartScreenVisit();
                _exit(ReadValues() == Values{2, 1, 0} ? 0 : 2);
            },
            ::testing::ExitedWithCode(0), "The save could not be made \\(.+\\); nothing is saved until it can be");
    }
}
