// A file the game writes (a screenshot, a state dump, the settings) is there whole or not at all: a
// full disk or a device at its path leaves no empty or half-made file and says so in one line.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/app/OwnFiles.hpp"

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
// with that much room left; the child's exit status says whether the write went through.
bool WriteOnAFullDisk(const std::string& path, const std::string& bytes, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &room);
        const std::string why = OwnFiles::WriteWhole(path, bytes);
        const bool named = why.rfind("cannot write " + path + ".tmp-", 0) == 0 &&
                           why.find("File too large") != std::string::npos;
        ::_exit(why.empty() ? 0 : named ? 1 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "the failure names the file and why";
    return WEXITSTATUS(status) == 0;
}
}  // namespace

TEST(WriteWhole, AFullDiskLeavesTheOldFileWholeAndNoOtherFile) {
    TempDir d;
    const std::string kept = (d.path / "shot.png").string(), fresh = (d.path / "new.png").string();
    ASSERT_EQ(OwnFiles::WriteWhole(kept, "old picture"), "");
    const std::string picture(64 * 1024, 'p');
    // Room for part of the picture: the first writes go through, a later one fails.
    EXPECT_FALSE(WriteOnAFullDisk(kept, picture, 20 * 1024));
    EXPECT_FALSE(WriteOnAFullDisk(fresh, picture, 20 * 1024));
    EXPECT_FALSE(WriteOnAFullDisk(fresh, picture, 0));
    EXPECT_EQ(Slurp(kept), "old picture");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(d.Entries(), 1u) << "no temporary file is left behind";
    EXPECT_TRUE(WriteOnAFullDisk(fresh, picture, 128 * 1024)) << "with room enough it is written";
    EXPECT_EQ(Slurp(fresh), picture);
}

TEST(WriteWhole, NeverWritesThroughADeviceAFolderOrALink) {
    TempDir d;
    const fs::path target = d.path / "target.txt";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, d.path / "link.png");
    fs::create_directory(d.path / "folder.png");
    const std::pair<fs::path, const char*> cases[] = {{"/dev/full", "is not a regular file"},
                                                      {"/dev/null", "is not a regular file"},
                                                      {d.path / "link.png", "is a link"},
                                                      {d.path / "folder.png", "is a folder"}};
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(OwnFiles::WriteWhole(path.string(), "picture").rfind(path.string() + " " + says, 0), 0u);
    }
    EXPECT_EQ(Slurp(target), "keep");
    EXPECT_TRUE(fs::is_symlink(d.path / "link.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(d.Entries(), 3u);
}
