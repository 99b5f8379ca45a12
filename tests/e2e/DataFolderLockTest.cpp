// One game per data folder: a second game started on a folder that a running game uses says so
// in one line and exits without touching it; once the first is gone (even killed) the folder is free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
// True once another process holds the folder's lock (tried without taking it for long).
bool HeldByAnother(const fs::path& dir) {
    const int fd = open((dir / "quillmarsh.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);  // a lock this probe got goes with the close
    return held;
}

// Runs the game headless on `dir` for a moment; its exit status, and what it printed in `out`.
int RunBriefly(const fs::path& dir, std::string& out) {
    const fs::path log = dir.parent_path() / "second.out";
    const std::string cmd = std::string(QM_BINARY) + " --headless --scene StartScreen --seconds 0.1 --data-dir " +
                            dir.string() + " >" + log.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(log);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
}  // namespace

TEST(DataFolderLock, ASecondGameOnAFolderInUseSaysSoInOneLineAndExits) {
    char pattern[] = "/tmp/qm_lock_XXXXXX";
    const fs::path scratch = mkdtemp(pattern);
    const fs::path dir = scratch / "data";
    // The first game plays for as long as it is let.
    const pid_t first = fork();
    if (first == 0) {
        execl(QM_BINARY, QM_BINARY, "--headless", "--scene", "StartScreen", "--seconds", "86400", "--data-dir",
              dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 500 && !HeldByAnother(dir); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(HeldByAnother(dir)) << "the first game never took its data folder";
    const auto before = fs::last_write_time(dir / "quillmarsh.log");

    std::string out;
    EXPECT_EQ(RunBriefly(dir, out), 2);
    EXPECT_EQ(out, "quillmarsh: another game is already using the data folder " + dir.string() + "\n");
    EXPECT_EQ(fs::last_write_time(dir / "quillmarsh.log"), before) << "the second game wrote to the first one's log";

    // Killed, the first game leaves the folder free for the next.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(RunBriefly(dir, out), 0) << out;
    fs::remove_all(scratch);
}
