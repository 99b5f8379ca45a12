#pragma once
// The real game binary run from a test, as demos and end-to-end scripts run it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

struct RunResult {
    int status;
    std::string output;
};

// Runs a shell command line and gathers its standard output.
inline RunResult RunCommand(const std::string& cmd) {
    RunResult r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The game with `args`, its standard output and error together; `env` goes before the binary:
// "env -u NAME PATH=... ".
inline RunResult RunGame(const std::string& args, const std::string& env = "") {
    return RunCommand(env + std::string(QM_BINARY) + " " + args + " 2>&1");
}

// A folder of the test's own, gone when the test ends.
struct Scratch {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qm_e2e_" + std::to_string(::getpid()));
    Scratch() { std::filesystem::create_directories(dir); }
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

inline int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}
