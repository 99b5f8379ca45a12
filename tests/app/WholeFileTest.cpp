// A file the game writes for the player (a screenshot, a state dump) is there whole or not at all:
// a full disk or a device at its path leaves no empty or half-made file and says so in one line.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/app/WholeFile.hpp"

namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("qm_whole_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes in a child process that may write no more than `limit` bytes to any file, as on a disk
// with that much room left; the child's exit status says whether Write succeeded.
bool WriteOnAFullDisk(const std::string& path, const std::string& bytes, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &room);
        std::string error;
        const bool ok = WholeFile::Write(path, bytes, error);
        ::_exit(ok ? 0 : error.find("cannot write " + path + ": File too large") == 0 ? 1 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "the failure names the path and why";
    return WEXITSTATUS(status) == 0;
}
}  // namespace

TEST(WholeFile, ReplacesTheFileInOneStepAndLeavesNoTemporaryFile) {
    TempDir d;
    const std::string path = (d.path / "state.json").string();
    std::string error;
    ASSERT_TRUE(WholeFile::Write(path, "first", error)) << error;
    ASSERT_TRUE(WholeFile::Write(path, "second", error)) << error;
    EXPECT_EQ(Slurp(path), "second");
    EXPECT_EQ(d.Entries(), 1u);
}

TEST(WholeFile, AFullDiskLeavesTheOldFileWholeAndNoOtherFile) {
    TempDir d;
    const std::string kept = (d.path / "shot.png").string(), fresh = (d.path / "new.png").string();
    std::string error;
    ASSERT_TRUE(WholeFile::Write(kept, "old picture", error)) << error;
    const std::string picture(64 * 1024, 'p');
    // Room for part of the picture: the first writes go through, a later one fails.
    EXPECT_FALSE(WriteOnAFullDisk(kept, picture, 20 * 1024));
    EXPECT_FALSE(WriteOnAFullDisk(fresh, picture, 20 * 1024));
    EXPECT_FALSE(WriteOnAFullDisk(fresh, picture, 0));
    EXPECT_EQ(Slurp(kept), "old picture");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(d.Entries(), 1u) << "no temporary file is left behind";
    EXPECT_TRUE(WriteOnAFullDisk(fresh, picture, 128 * 1024)) << "with room enough it is written";
}

TEST(WholeFile, NeverWritesThroughADeviceAFolderOrALink) {
    TempDir d;
    const fs::path target = d.path / "target.txt";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, d.path / "link.png");
    fs::create_directory(d.path / "folder.png");
    for (const fs::path& path : {fs::path("/dev/full"), fs::path("/dev/null"), d.path / "link.png", d.path / "folder.png"}) {
        SCOPED_TRACE(path.string());
        std::string error;
        EXPECT_FALSE(WholeFile::Write(path.string(), "picture", error));
        EXPECT_EQ(error, "cannot write " + path.string() + ": it is not a regular file");
    }
    EXPECT_EQ(Slurp(target), "keep");
    EXPECT_TRUE(fs::is_symlink(d.path / "link.png"));
    EXPECT_EQ(d.Entries(), 3u);
    // A folder that does not exist: nothing made, the reason given.
    std::string error;
    EXPECT_FALSE(WholeFile::Write((d.path / "none" / "x.png").string(), "picture", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}
