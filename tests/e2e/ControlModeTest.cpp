// The game driven by commands on standard input (--control), as tools/play-level drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameProcess.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Read as binary and whole, since the tests compare dumps byte for byte.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The commands, one a line, to a driven game; its exit status and its answers, one a line.
struct Driven {
    // The game's exit status, or -1 if it could not be started or did not exit normally.
    int status;
    std::vector<json> answers;
};

// Writes the whole script to a file first and feeds it as standard input, so no command can depend
// on an earlier answer. Standard error is dropped to keep log lines out of the answers: each line
// left must parse as JSON, and one that does not throws and fails the test.
Driven Drive(Scratch& s, const std::vector<std::string>& commands, const std::string& args) {
    std::string text;
    for (const std::string& c : commands) text += c + "\n";
    const std::string file = s.Write("commands.txt", text);
    const RunResult r = RunCommand(std::string(QM_BINARY) + " --control " + args + " < " + file + " 2>/dev/null");
    Driven d{r.status, {}};
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) d.answers.push_back(json::parse(line));
    return d;
}

// From the start screen into Level1 and a few seconds of the hero's run: every kind of event,
// with and without a time of its own.
const std::vector<std::string> kPlay = {
    R"({"step": 60})",
    R"({"events": [{"click": "Canvas/PlayButton"}]})",
    R"({"until": 2.2})",
    R"({"events": [{"click": "Canvas/PlayButton"}, {"t": 3.4, "click": "Canvas/Pages/Object1/Level1"}]})",
    R"({"until": 16.5})",
    R"({"dump": {"under": {"Player": 0}}})",  // the hero as the level comes up
    R"({"events": [{"touch": {"id": 0, "phase": "began", "x": 200, "y": 200}},)"
    R"({"t": 16.6, "touch": {"id": 0, "phase": "moved", "x": 250.5, "y": 284.25}},)"
    R"({"t": 17.2, "axis": {"name": "Horizontal", "value": 0.5}}]})",
    R"({"step": 50})",
    R"({"events": [{"key": {"name": "space", "down": true}}, {"t": 17.6, "key": {"name": "space", "down": false}}]})",
    R"({"step": 40})",
    R"({"events": [{"focus": false}, {"t": 18.8, "focus": true},)"
    R"({"t": 19.0, "touch": {"id": 0, "phase": "ended", "x": 250, "y": 284}}]})",
    R"({"until": 19.5})",
};
// The time of the last "until" in kPlay at 60 frames a second, 19.5 * 60. The two must change
// together, because the replay's length is worked out from this number.
constexpr long kPlayFrames = 1170;  // 19.5 s

// The position of the first object with this path, or JSON null if there is none. Two nulls
// compare equal, so a hero missing from both dumps would fail the check that he moved.
json Position(const json& state, const std::string& path) {
    for (const json& o : state["objects"])
        if (o["path"] == path) return o["position"];
    return nullptr;
}
}  // namespace

// Plays kPlay by commands while recording a timeline, then runs that timeline through the headless
// driver and expects the same final dump. Seed, size and data folder are shared through `common`,
// so the way the input arrives is what differs between the runs.
TEST(ControlMode, ADrivenRunAndTheReplayOfItsTimelineEndInTheSameDump) {
    Scratch s;
    const fs::path data = s.dir / "data", record = s.dir / "play.json";
    const std::string common = " --seed 7 --size 1560x720 --data-dir " + data.string();
    // No quit: the end of the commands ends the run, as cleanly.
    const Driven d = Drive(s, kPlay, common + " --record " + record.string() + " --dump " + (s.dir / "driven.json").string());
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.answers.size(), kPlay.size());
    for (const json& a : d.answers) EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(d.answers.back()["frame"], kPlayFrames);
    EXPECT_EQ(d.answers.back()["scene"], "Level1");

    const json timeline = json::parse(ReadFile(record));
    // One for each event in kPlay, whatever command brought it: 1 click, 2 clicks, 2 touches and
    // an axis, 2 keys, then 2 focus changes and a touch, 11 together.
    ASSERT_EQ(timeline["events"].size(), 11u);
    // Looks for the quoted word in the timeline's text, so that each kind is known to have been
    // recorded under its own name.
    for (const char* kind : {"touch", "click", "axis", "key", "focus"})
        EXPECT_NE(timeline.dump().find(std::string("\"") + kind + "\""), std::string::npos) << kind;

    // The replay starts from the same empty data folder: the log names it.
    fs::remove_all(data);
    const RunResult replay = RunGame("--headless --scene StartScreen --input " + record.string() + " --seconds " +
                                     std::to_string(kPlayFrames / 60.0) + " --dump " + (s.dir / "replay.json").string() +
                                     common);
    ASSERT_EQ(replay.status, 0) << replay.output;
    // Compared as text inside EXPECT_TRUE, so a difference does not print two whole dumps.
    const std::string driven = ReadFile(s.dir / "driven.json");
    EXPECT_TRUE(driven == ReadFile(s.dir / "replay.json")) << "the replay ends elsewhere";
    const json end = json::parse(driven);
    EXPECT_EQ(end["scene"], "Level1");
    EXPECT_EQ(end["frame"], kPlayFrames);
    // The answer to the sixth command of kPlay, the dump taken as the level comes up; the index
    // must follow any change to that list. Depth 0 asks for the hero without his children, hence a
    // single object.
    const json& start = d.answers[5]["state"];
    ASSERT_EQ(start["objects"].size(), 1u);
    EXPECT_NE(Position(end, "Player"), Position(start, "Player")) << "the hero ran";
}

// Sends a run of refused commands between two good stretches, then plays the good stretches alone.
// Equal dumps at the end show that the refusals left no trace in the game's state.
TEST(ControlMode, ACommandThatCannotBeCarriedOutAnswersWhyAndChangesNothing) {
    Scratch s;
    const std::string aFile = s.Write("plain.txt", "not a folder");
    // Each command line with a piece of the error it must be answered with. The empty line counts
    // as a command and gets an answer too.
    const std::pair<std::string, std::string> bad[] = {
        {"not json", "one JSON object"},
        {"[1, 2]", "one JSON object"},
        {"", "one JSON object"},
        {R"({"jump": 1})", "unknown command"},
        {R"({"step": 1, "until": 2})", "one command a line"},
        {R"({"step": -1})", "whole number of frames"},
        {R"({"step": 1.5})", "whole number of frames"},
        {R"({"until": "soon"})", "seconds of the run"},
        {R"({"until": 90000})", "seconds of the run"},
        {R"({"events": {"click": "Canvas/PlayButton"}})", "a list of timeline events"},
        {R"({"events": [{"t": 0.2, "click": "Canvas/PlayButton"}]})", "is past"},
        {R"({"events": [{"click": "Canvas/NoSuchButton"}]})", "has no button"},
        {R"({"events": [{"touch": {"id": 0}}]})", "event 0: \"touch\" needs"},
        // Either every event goes in or none: the good click first must not.
        {R"({"events": [{"click": "Canvas/AboutButton"}, {"key": {"name": "nokey", "down": true}}]})", "event 1:"},
        {R"({"events": [{"screenshot": "x.png"}]})", "takes its pictures with"},
        {R"({"dump": {"under": 3}})", "\"dump\" takes"},
        {R"({"dump": {"under": {"Canvas": -1}}})", "\"dump\" takes"},
        {R"({"dump": {"where": "Canvas"}})", "\"dump\" takes"},
        {R"({"screenshot": ""})", "needs a PNG file name"},
        {R"({"screenshot": ")" + aFile + R"(/x.png"})", "not written"},
        {R"({"quit": false})", "\"quit\" takes true"},
    };
    // The opening 30 frames take the run to 0.5 s, which is why the event at 0.2 above is past.
    // The closing "until" names a time of the run, not a length.
    const std::vector<std::string> before = {R"({"step": 30})"}, after = {R"({"until": 1.5})", R"({"quit": true})"};
    std::vector<std::string> commands = before;
    for (auto& [line, says] : bad) commands.push_back(line);
    commands.insert(commands.end(), after.begin(), after.end());
    commands.push_back(R"({"step": 600})");  // after the quit: never read

    const std::string data = " --data-dir " + (s.dir / "data").string();
    const Driven d = Drive(s, commands, data + " --dump " + (s.dir / "with-errors.json").string());
    ASSERT_EQ(d.status, 0);
    // The command after the quit gets no answer; each of the others gets exactly one.
    ASSERT_EQ(d.answers.size(), commands.size() - 1);
    for (size_t i = 0; i < std::size(bad); ++i) {
        // Shifted by one for the answer to the single command in `before`.
        const json& a = d.answers[i + 1];
        EXPECT_FALSE(a["ok"].get<bool>()) << bad[i].first;
        EXPECT_NE(a.value("error", "").find(bad[i].second), std::string::npos) << bad[i].first << " -> " << a.dump();
    }
    // The quit's answer still gives the frame: 1.5 s at 60 frames a second.
    EXPECT_EQ(d.answers.back()["frame"], 90);

    std::vector<std::string> clean = before;
    clean.insert(clean.end(), after.begin(), after.end());
    // The second run must start from an empty data folder as the first did, or a save left there
    // could make the dumps differ.
    fs::remove_all(s.dir / "data");
    ASSERT_EQ(Drive(s, clean, data + " --dump " + (s.dir / "clean.json").string()).status, 0);
    EXPECT_TRUE(ReadFile(s.dir / "with-errors.json") == ReadFile(s.dir / "clean.json")) << "a refused command changed the game";
    EXPECT_EQ(json::parse(ReadFile(s.dir / "clean.json"))["scene"], "StartScreen") << "the About click never went in";
}

// Works out the expected paths from a full dump by the same rules the filters follow, so the test
// need not list the scene's objects by hand.
TEST(ControlMode, ADumpKeepsOnlyTheObjectsAskedFor) {
    Scratch s;
    const Driven d = Drive(s,
                           {R"({"step": 10})", R"({"dump": true})",
                            R"({"dump": {"under": {"Canvas": 1, "MainCamera": 0}, "component": ["Button", "Camera"]}})",
                            R"({"dump": {"under": "Canvas"}})"},
                           "--data-dir " + s.dir.string());
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.answers.size(), 4u);
    const json& all = d.answers[1]["state"]["objects"];
    std::vector<std::string> wanted, whole, got, under;
    for (const json& o : all) {
        const std::string path = o["path"];
        // The slash keeps out an object whose name merely begins with "Canvas".
        const bool inCanvas = path.rfind("Canvas/", 0) == 0;
        if (path == "Canvas" || inCanvas) whole.push_back(path);
        // Canvas was asked for to depth 1 and MainCamera to depth 0. The search starts after the 7
        // characters of "Canvas/": "Canvas/PlayButton" has no further slash and counts,
        // "Canvas/Pages/Object1" has one and does not.
        const bool near = path == "Canvas" || path == "MainCamera" ||
                          (inCanvas && path.find('/', 7) == std::string::npos);
        bool typed = false;
        for (const json& c : o["components"]) typed |= c["type"] == "Button" || c["type"] == "Camera";
        // The two filters narrow each other: an object must be near enough and also carry one of
        // the listed components.
        if (near && typed) wanted.push_back(path);
    }
    for (const json& o : d.answers[2]["state"]["objects"]) got.push_back(o["path"]);
    for (const json& o : d.answers[3]["state"]["objects"]) under.push_back(o["path"]);
    // Without this, two empty lists would compare equal and the test would pass having checked
    // nothing.
    EXPECT_GE(wanted.size(), 3u) << "the start screen's buttons and the camera";
    // Order counts as well: a filtered dump lists its objects in the order of the full one.
    EXPECT_EQ(got, wanted);
    EXPECT_EQ(under, whole);
    // Something must lie outside the canvas, or leaving nothing out would pass as filtering.
    EXPECT_LT(whole.size(), all.size());
    EXPECT_EQ(d.answers[2]["state"]["scene"], "StartScreen");
}

TEST(ControlMode, AScreenshotShowsTheFrameTheGameIsAt) {
    Scratch s;
    const std::string shot = (s.dir / "start.png").string();
    const Driven d = Drive(s, {R"({"step": 30})", R"({"screenshot": ")" + shot + R"("})"}, "--data-dir " + s.dir.string());
    ASSERT_EQ(d.status, 0);
    ASSERT_EQ(d.answers.size(), 2u);
    // Just this one error skips the test; another failure to take the picture still fails below.
    if (d.answers[1].value("error", "") == "this run cannot draw") GTEST_SKIP() << "no GL here";
    EXPECT_TRUE(d.answers[1]["ok"].get<bool>()) << d.answers[1].dump();
    EXPECT_GT(fs::file_size(shot), 1000u);
}

// Tries headless options on a driven run, and --record without --control. Each is to end with
// status 2 and one line, from the arguments alone.
TEST(ControlMode, OptionsThatMeanNothingToADrivenRunAreRefused) {
    Scratch s;
    for (const char* args : {"--control --seconds 5", "--control --screenshot x.png", "--headless --record t.json"}) {
        const RunResult r = RunGame(std::string(args) + " --data-dir " + s.dir.string());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
    }
    const RunResult help = RunGame("--help");
    for (const char* option : {"--control", "--record"}) EXPECT_NE(help.output.find(option), std::string::npos) << option;
    // The record path is an existing folder, so it cannot be opened as a file. The empty standard
    // input makes the game end by itself if it starts after all.
    const RunResult unwritable = RunGame("--control --record " + s.dir.string() + " --data-dir " + s.dir.string() +
                                         " < /dev/null");
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.output.find("not written"), std::string::npos) << unwritable.output;
}
