/*
 * Exercises the static Application functions against real files, real zip archives and changed
 * environment variables. Tests that touch the disk build what they need inside a TempDir, call
 * Application on those paths and compare the bytes, the error text or what is left on disk. The
 * data directory, forced reachability, headless flag and environment belong to the whole process
 * and outlast a test. That is why tests which set a data directory finish by setting it to the
 * empty string, and why changed variables are saved first.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/app/Application.hpp"

namespace fs = std::filesystem;

namespace {
// The process id keeps test programs running at the same time apart. Within one program each
// instance gets the same path, so two must not be alive at once: the first destroyed would delete
// the other's files.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("qm_app_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// A real zip archive, as a phone's package is.
void MakeZip(const fs::path& zipPath, const std::string& entry, const std::string& bytes) {
    int err = 0;
    // Truncating drops entries from an earlier archive at this path, so the result holds just the
    // one entry.
    zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // A failed ASSERT returns from this helper alone; the calling test carries on without a usable
    // archive.
    ASSERT_NE(z, nullptr);
    // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive is
    // closed, so bytes must stay alive until then.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(z, entry.c_str(), src, ZIP_FL_OVERWRITE), 0);
    ASSERT_EQ(zip_close(z), 0);
}
}  // namespace

TEST(Application, FoldersFollowXdgHomeAndTheDataDirOption) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string keep = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    Application::SetDataDirectory("");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/xdg-test/quillmarsh");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(Application::dataPath().rfind("/tmp/xdg-test/quillmarsh", 0), 0u);
    ::unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The fallback below the home folder can be checked only where HOME is set.
    if (!home.empty()) {
        EXPECT_EQ(Application::persistentDataPath(), home + "/.local/share/quillmarsh");
    }
    Application::SetDataDirectory("/tmp/somewhere");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/somewhere");
    EXPECT_EQ(Application::dataPath().rfind("/tmp/somewhere/", 0), 0u);
    Application::SetDataDirectory("");
    if (!keep.empty()) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

TEST(Application, WritesFilesMakingTheirFoldersAndReadsThemBack) {
    TempDir t;
    const std::string file = (t.path / "a/b/save.bin").string();
    EXPECT_FALSE(Application::FileExists(file));
    // The explicit length 3 keeps the zero byte and the y; built from the bare literal, the string
    // would end after x.
    ASSERT_TRUE(Application::WriteAllBytes(file, std::string("x\0y", 3)));
    EXPECT_TRUE(Application::FileExists(file));
    EXPECT_EQ(Application::ReadAllBytes(file).value(), std::string("x\0y", 3));
    EXPECT_FALSE(Application::FileExists(t.path.string()));  // a folder is not a file
    // The earlier write made "a" as a folder, so writing bytes to that path has to fail.
    EXPECT_FALSE(Application::WriteAllBytes((t.path / "a").string(), "no"));
}

TEST(Application, ReadsPackageEntriesByUrlAndSaysWhyWhenItCannot) {
    TempDir t;
    const fs::path zip = t.path / "game.apk";
    MakeZip(zip, "assets/quillmarsh.db", "SQLite format 3");
    std::ofstream(t.path / "plain.txt") << "plain";
    std::string error;
    // The part before "!/" is the archive's path on disk, the part after it the entry's name
    // inside.
    EXPECT_EQ(Application::ReadUrl("jar:file://" + zip.string() + "!/assets/quillmarsh.db", error).value(),
              "SQLite format 3");
    EXPECT_EQ(Application::ReadUrl("file://" + (t.path / "plain.txt").string(), error).value(), "plain");

    struct Bad {
        std::string url;
        std::string says;
    };
    const Bad bad[] = {{"jar:file://" + zip.string() + "!/assets/missing.db", "has no assets/missing.db"},
                       {"jar:file://" + (t.path / "nope.apk").string() + "!/x", "Cannot open the package"},
                       {"jar:file://" + zip.string(), "has no entry"},
                       {"file://" + (t.path / "none.txt").string(), "Cannot read"},
                       {"http://example.invalid/x", "Unsupported address"}};
    for (const Bad& b : bad) {
        // Emptied each time so that a message left by the previous case cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(Application::ReadUrl(b.url, error).has_value()) << b.url;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

TEST(Application, APackageEntryComesOutWholeStoredOrDeflatedAndADamagedOneIsRefused) {
    TempDir t;
    std::string save;  // a save file packs well, so the archive deflates it
    // Each line is 8 bytes, so the save is 40000 bytes, and the archive must come out below 10000
    // to count as deflated.
    for (int i = 0; i < 5000; ++i) save += "Lifes " + std::to_string(i % 7) + "\n";
    const fs::path zip = t.path / "game.apk";
    MakeZip(zip, "assets/quillmarsh.db", save);
    const std::string url = "jar:file://" + zip.string() + "!/assets/quillmarsh.db";
    std::string error;
    ASSERT_EQ(Application::ReadUrl(url, error).value_or(""), save) << error;
    ASSERT_LT(fs::file_size(zip), save.size() / 4) << "the entry was not deflated";

    // The sound archive is kept in memory, so each case damages a fresh copy and damages never add
    // up.
    std::string bytes = Application::ReadAllBytes(zip.string()).value();
    struct Damage {
        const char* what;
        size_t at, length;  // bytes overwritten, or the file cut at `at` when length is 0
        const char* says;
    } damages[] = {
        {"a byte inside the packed entry", 200, 1, "from the package failed"},
        {"the directory at the end cut off", bytes.size() - 30, 0, "Cannot open the package"},
        {"an empty file", 0, 0, "Cannot open the package"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // With length 0 the file keeps its first `at` bytes: the second case loses the last 30
        // bytes, which include the zip end record, and the third keeps nothing.
        std::string damaged = d.length ? bytes : bytes.substr(0, d.at);
        // XOR with a nonzero value is sure to change the byte, whatever it was.
        for (size_t i = 0; i < d.length; ++i) damaged[d.at + i] = static_cast<char>(damaged[d.at + i] ^ 0x5A);
        ASSERT_TRUE(Application::WriteAllBytes(zip.string(), damaged));
        error.clear();
        EXPECT_FALSE(Application::ReadUrl(url, error).has_value());
        EXPECT_NE(error.find(d.says), std::string::npos) << error;
    }
}

TEST(Application, ReachabilityCanBeForced) {
    Application::ForceReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::ForceReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // An empty optional replaces the forced value, which would otherwise outlast this test.
    Application::ForceReachability(std::nullopt);
}

TEST(Application, ClearingTheCacheRemovesOnlyTheGamesOwnEntries) {
    TempDir t;
    Application::SetDataDirectory(t.path.string());
    // Asked for after the data directory is set, since the cache path follows from it.
    const fs::path cache = Application::cachePath();
    EXPECT_NE(cache, t.path / "cache");  // a common name that other programs use under the same folder
    // Of the four files written here, just this one both lies directly in the cache folder and
    // ends in .qmcache. The others each miss one condition and must survive.
    ASSERT_TRUE(Application::WriteAllBytes((cache / "clip.qmcache").string(), "game"));
    ASSERT_TRUE(Application::WriteAllBytes((cache / "notes.txt").string(), "stranger"));
    ASSERT_TRUE(Application::WriteAllBytes((cache / "sub/deep.qmcache").string(), "stranger"));
    ASSERT_TRUE(Application::WriteAllBytes((t.path / "cache/other.bin").string(), "stranger"));
    EXPECT_TRUE(Application::ClearCache());
    EXPECT_FALSE(fs::exists(cache / "clip.qmcache"));
    EXPECT_TRUE(fs::exists(cache / "notes.txt"));
    EXPECT_TRUE(fs::exists(cache / "sub/deep.qmcache"));
    EXPECT_TRUE(fs::exists(t.path / "cache/other.bin"));

    // A link in the cache folder's place is not followed.
    fs::create_directories(t.path / "elsewhere");
    ASSERT_TRUE(Application::WriteAllBytes((t.path / "elsewhere/x.qmcache").string(), "stranger"));
    // The real folder has to go first, as a symlink cannot be created where something already
    // exists.
    fs::remove_all(cache);
    fs::create_directory_symlink(t.path / "elsewhere", cache);
    EXPECT_TRUE(Application::ClearCache());
    EXPECT_TRUE(fs::exists(t.path / "elsewhere/x.qmcache"));
    Application::SetDataDirectory("");
}

TEST(Application, AHeadlessRunRecordsAnAddressAndStartsNoProgram) {
    // A stand-in for the desktop's opener that leaves a mark when anything starts it.
    TempDir t;
    const fs::path mark = t.path / "started";
    const fs::path opener = t.path / "xdg-open";
    // The script appends its arguments to the mark file, so the mark tells which address started
    // it. The temporary stream closes at the end of this statement, leaving the script complete
    // before it can be run.
    std::ofstream(opener) << "#!/bin/sh\necho \"$@\" >> " << mark.string() << "\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (t.path.string() + ":" + oldPath).c_str(), 1);
    ::unsetenv("QM_NO_BROWSER");

    Application::SetHeadless(true);
    EXPECT_TRUE(Application::OpenURL("https://example.invalid/headless"));
    EXPECT_EQ(Application::lastOpenedUrl(), "https://example.invalid/headless");

    // A windowed run does start the opener, which shows that the stand-in would have left its mark.
    Application::SetHeadless(false);
    Application::OpenURL("https://example.invalid/windowed");
    // The opener may still be running when OpenURL returns, so this polls every 50 ms, for about 5
    // seconds at most.
    for (int i = 0; i < 100 && !fs::exists(mark); ++i) ::usleep(50000);
    ::usleep(200000);  // time for a straggler started by the headless call to write too
    ::setenv("PATH", oldPath.c_str(), 1);
    // A mark that never appeared reads as empty text, which fails the "windowed" check instead of
    // passing unnoticed.
    const std::string started = Application::ReadAllBytes(mark.string()).value_or("");
    EXPECT_NE(started.find("windowed"), std::string::npos) << started;
    EXPECT_EQ(started.find("headless"), std::string::npos) << started;
}
