// Runs the real game binary headless, as demos and end-to-end tests do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {
struct RunResult {
    int status;
    std::string output;  // standard output and error together
};

RunResult RunGame(const std::string& args) {
    const std::string cmd = std::string(QM_BINARY) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int raw = ::pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("qm_e2e_" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}
}  // namespace

TEST(HeadlessDriver, RefusesBadInputWithOneLineAndStatusTwo) {
    Scratch s;
    const std::string badTimeline = s.Write("bad.json", R"({"events": [{"t": 1, "tuoch": {}}]})");
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --bogus", "unknown option '--bogus'"},
        {"--headless --scene NoSuchScene", "No scene 'NoSuchScene'"},
        {"--headless --scene StartScreen --input " + badTimeline, "bad.json: event 0:"},
        {"--headless --scene StartScreen --input " + (s.dir / "none.json").string(), "cannot read the timeline"},
    };
    for (auto& [args, says] : cases) {
        const RunResult r = RunGame(args + " --data-dir " + s.dir.string());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
        EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
    }
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--scene", "--seed", "--input", "--seconds", "--data-dir", "--dump", "--screenshot"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST(HeadlessDriver, PlaysTheTimelineAndDumpsWhatItDid) {
    Scratch s;
    // The About button loads its page a fifth of a second after the click; the key and the
    // axis reach the input layer on the way.
    const std::string timeline = s.Write("t.json", R"({"events": [
        {"t": 0.5, "click": "Canvas/AboutButton"},
        {"t": 0.6, "axis": {"name": "Horizontal", "value": 1}}]})");
    const std::string dump = (s.dir / "state.json").string();
    const RunResult r = RunGame("--headless --scene StartScreen --seconds 1.5 --seed 3 --input " + timeline + " --dump " + dump +
                            " --data-dir " + s.dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "About");
    EXPECT_NEAR(state["unscaledTime"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_FLOAT_EQ(state["fixedDeltaTime"].get<float>(), 0.02f);
    ASSERT_TRUE(state["objects"].is_array());
    EXPECT_FALSE(state["objects"].empty());
    bool clickSounded = false;
    for (auto& e : state["sounds"]) clickSounded |= e.dump().find("SSbtn") != std::string::npos;
    EXPECT_TRUE(clickSounded) << state["sounds"].dump();
    // The save database was made in the data folder, not beside the game.
    EXPECT_TRUE(fs::exists(s.dir / "data" / "StreamingAssets" / "quillmarsh.db"));
    EXPECT_TRUE(fs::exists(s.dir / "quillmarsh.log"));
}
