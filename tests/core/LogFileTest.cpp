// The log file at start: appended to while small, started afresh past a few MB with one old copy
// kept beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One start of the game: the log file is opened, one line written, and it is closed.
void Start(const fs::path& log, const std::string& line) {
    Log::SetFile(log.string());
    Log::Write(line);
    Log::SetFile("");
}
}  // namespace

TEST(LogFile, IsRotatedAtStartOncePastAFewMegabytesKeepingOneOldCopy) {
    const fs::path dir = fs::temp_directory_path() / ("qm_log_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "quillmarsh.log", old = Log::OldFile(log.string());
    Log::SetEchoToStderr(false);
    Start(log, "first");
    Start(log, "second");
    EXPECT_EQ(Slurp(log), "first\nsecond\n") << "a small log is appended to";
    EXPECT_FALSE(fs::exists(old));

    const std::string big(5u << 20, 'x');
    std::ofstream(log, std::ios::binary | std::ios::app) << big;
    Start(log, "third");
    EXPECT_EQ(Slurp(log), "third\n");
    EXPECT_EQ(Slurp(old), "first\nsecond\n" + big);

    std::ofstream(log, std::ios::binary | std::ios::app) << big;
    Start(log, "fourth");
    EXPECT_EQ(Slurp(log), "fourth\n");
    EXPECT_EQ(Slurp(old), "third\n" + big) << "only the one copy before is kept";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 2);
    Log::Clear();
    fs::remove_all(dir);
}
