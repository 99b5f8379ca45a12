// Runs the real game binary headless, as demos and end-to-end tests do.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/GameProcess.hpp"

namespace fs = std::filesystem;

// Each case gives the game one bad option, name or file and expects status 2 with a single line
// holding the given words. That one line is the whole output, standard error included, so a stray
// log line fails a case as well.
TEST(HeadlessDriver, RefusesBadInputWithOneLineAndStatusTwo) {
    Scratch s;
    const std::string badTimeline = s.Write("bad.json", R"({"events": [{"t": 1, "tuoch": {}}]})");
    const std::string aFile = s.Write("plain.txt", "not a folder");
    // Passes both of the usual Linux limits: 255 bytes for one name, which the 300 letters alone
    // exceed, and 4096 for a whole path.
    const std::string tooLong = (s.dir / std::string(300, 'd') / std::string(250, 'e')).string() + std::string(4000, 'f');
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --bogus", "unknown option '--bogus'"},
        {"--headless --scene NoSuchScene", "No scene 'NoSuchScene'"},
        {"--headless --scene StartScreen --input " + badTimeline, "bad.json: event 0:"},
        {"--headless --scene StartScreen --input " + (s.dir / "none.json").string(), "cannot read the timeline"},
        {"--headless --seconds nan", "--seconds expects"},
        {"--headless --seconds 0x10", "--seconds expects"},
        {"--headless --seconds ' 5'", "--seconds expects"},
        {"--headless --seconds 5e9", "--seconds expects"},
        {"--headless --scene StartScreen --seconds 0.1 --data-dir " + aFile, "it is not a folder"},
        {"--headless --scene StartScreen --seconds 0.1 --data-dir " + aFile + "/inside", "cannot use"},
        {"--headless --scene StartScreen --seconds 0.1 --data-dir " + tooLong, "too long"},
        // Outside text is quoted short, however long it is.
        {"--headless --scene " + std::string(100'000, 'S'), "No scene 'SSSS"},
        {"--headless --scene StartScreen --input " + s.dir.string() + "/" + std::string(100'000, 'i'),
         "... (100"},
        {"--headless --scene " + std::string(100'000, '.'), "is not a scene name"},
    };
    for (auto& [args, says] : cases) {
        // A case's own --data-dir comes later and wins.
        const RunResult r = RunGame("--data-dir " + s.dir.string() + " " + args);
        // The arguments and the output are cut here and below because some cases carry 100,000
        // characters, which would swamp the test's report.
        EXPECT_EQ(r.status, 2) << args.substr(0, 200);
        EXPECT_EQ(Lines(r.output), 1) << r.output.substr(0, 200);
        EXPECT_NE(r.output.find(says), std::string::npos) << r.output.substr(0, 200);
        // This is what holds the long cases to account: a message that quoted their 100,000
        // characters whole would still be one line with the right words in it.
        EXPECT_LT(r.output.size(), 1000u) << r.output.substr(0, 200);
    }
    const RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--scene", "--seed", "--input", "--seconds", "--data-dir", "--dump", "--screenshot"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST(HeadlessDriver, AScenePastAnyRealSizeOrDepthEndsTheRunWithOneLineNamingIt) {
    Scratch s;
    // The game's own assets, with a scenes folder of hostile files.
    const fs::path assets = s.dir / "assets";
    // The scenes folder is made first and as a real one, so that the files written below land in
    // the scratch folder and not among the game's assets.
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(QM_ASSET_DIR))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    // The nesting is well-formed: each of the 20,000 objects opened is closed by its own "]}", and
    // the last "]}" closes the outer list. A refusal therefore comes from the depth and not from
    // broken JSON.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 20'000; ++i) deep += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20'000; ++i) deep += "]}";
    s.Write("assets/scenes/Deep.json", deep + "]}");
    // A valid, empty scene followed by 9 MB of line ends, which JSON allows as white space, so
    // size is the one thing wrong with it.
    s.Write("assets/scenes/Huge.json", R"({"objects": []})" + std::string(9 << 20, '\n'));
    for (const char* scene : {"Deep", "Huge"}) {
        // The assets are switched by an environment variable set before the binary. RunGame joins
        // the two as they are, so the space at the end is needed.
        const RunResult r = RunGame("--headless --scene " + std::string(scene) + " --seconds 0.1 --dump " +
                                        (s.dir / "state.json").string() + " --data-dir " + s.dir.string(),
                                    "QM_ASSET_DIR=" + assets.string() + " ");
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
        EXPECT_NE(r.output.find("scenes/" + std::string(scene) + ".json: refused, "), std::string::npos) << r.output;
        // A refused scene must end the run before the dump is written, so a script cannot take an
        // old or empty state for a result.
        EXPECT_FALSE(fs::exists(s.dir / "state.json"));
    }
}

// One run checked through its dump: the click at 0.5 s must have changed the scene and made its
// sound well before the end at 1.5 s.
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
    // Time moves in whole frames of about 0.0167 s, so the tolerance is a little over one frame.
    EXPECT_NEAR(state["unscaledTime"].get<double>(), 1.5, 0.02);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_FLOAT_EQ(state["fixedDeltaTime"].get<float>(), 0.02f);
    ASSERT_TRUE(state["objects"].is_array());
    EXPECT_FALSE(state["objects"].empty());
    bool clickSounded = false;
    // Searches each entry's JSON text, so the check does not depend on which field holds the
    // sound's name.
    for (auto& e : state["sounds"]) clickSounded |= e.dump().find("SSbtn") != std::string::npos;
    EXPECT_TRUE(clickSounded) << state["sounds"].dump();
    // The save database was made in the data folder, not beside the game.
    EXPECT_TRUE(fs::exists(s.dir / "data" / "StreamingAssets" / "quillmarsh.db"));
    EXPECT_TRUE(fs::exists(s.dir / "quillmarsh.log"));
}

// Crosses three kinds of place that cannot be written with three ways of asking for a file: the
// picture at the end, a picture from the timeline, and the dump. Each of the nine runs must give
// status 2 and one line with the file and the reason.
TEST(HeadlessDriver, AScreenshotOrDumpThatCannotBeWrittenEndsTheRunWithOneLineNamingItAndLeavesNoFile) {
    Scratch s;
    const std::string aFile = s.Write("plain.txt", "not a folder");
    fs::create_directories(s.dir / "out");
    // The shell lets the run write 50 KB to any one file: the save fits, a picture or a dump does not.
    const std::string fullDisk = "trap '' XFSZ; ulimit -f 100; ";
    // `env` is put before the binary, so it may be whole shell commands and not just variables.
    // `why` is the reason expected in the message.
    const struct {
        std::string shot, dump, env, why;
    } places[] = {
        {aFile + "/shot.png", aFile + "/state.json", "", "is not a folder"},
        {"/dev/full", "/dev/full", "", "is not a regular file"},
        {(s.dir / "out" / "shot.png").string(), (s.dir / "out" / "state.json").string(), fullDisk, "File too large"},
    };
    for (const auto& place : places) {
        const std::string timeline =
            s.Write("t.json", R"({"events": [{"t": 0.1, "screenshot": ")" + place.shot + R"("}]})");
        // Command-line options with the start of the message each must give. The timeline's
        // picture is reported in the same words as the one from --screenshot.
        const std::pair<std::string, std::string> runs[] = {
            {"--screenshot " + place.shot, "screenshot " + place.shot + " not written: "},
            {"--input " + timeline, "screenshot " + place.shot + " not written: "},
            {"--dump " + place.dump, "dump " + place.dump + " not written: "},
        };
        for (const auto& [arg, says] : runs) {
            SCOPED_TRACE(arg);
            const RunResult r = RunGame(
                "--headless --scene StartScreen --seconds 0.3 --data-dir " + s.dir.string() + " " + arg, place.env);
            if (r.output.find("Headless run cannot draw") != std::string::npos) GTEST_SKIP() << "no GL here: " << r.output;
            EXPECT_EQ(r.status, 2) << r.output;
            EXPECT_EQ(Lines(r.output), 1) << r.output;
            // The message must stand at the very start of the output, not merely somewhere in it.
            EXPECT_EQ(r.output.rfind("quillmarsh: " + says, 0), 0u) << r.output;
            EXPECT_NE(r.output.find(place.why), std::string::npos) << r.output;
        }
    }
    // The third place is the one that matters here: its folder can be written, so a file was begun
    // there and had to be removed when the limit was reached.
    EXPECT_TRUE(fs::is_empty(s.dir / "out")) << "no empty picture, dump or temporary file is left";
    // A writer that moves a finished temporary file over its target could have replaced the device
    // with a plain file.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST(HeadlessDriver, DrawsOnlyTheFramesItKeepsAsPictures) {
    Scratch s;
    const std::string timeline = s.Write("t.json", R"({"events": [
        {"t": 1.0, "screenshot": ")" + (s.dir / "a.png").string() + R"("},
        {"t": 2.0, "screenshot": ")" + (s.dir / "b.png").string() + R"("}]})");
    const RunResult r = RunGame("--headless --scene Level1 --seconds 3 --input " + timeline + " --screenshot " +
                                (s.dir / "end.png").string() + " --data-dir " + s.dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    if (r.output.find("Headless run cannot draw") != std::string::npos) GTEST_SKIP() << "no GL here: " << r.output;
    // Three seconds at 60 frames a second make 180 frames. Pictures are kept at 1 s, at 2 s and at
    // the end, so three are drawn and the other 177 are only simulated.
    EXPECT_NE(r.output.find("180 frames (3 drawn)"), std::string::npos) << r.output;
    for (const char* shot : {"a.png", "b.png", "end.png"}) EXPECT_GT(fs::file_size(s.dir / shot), 1000u) << shot;
}

// Sets three files beside each other: one in a folder named just "cache", one with another ending
// in the game's cache folder, and one with the game's own ending there. Starting the level may
// remove the last alone.
TEST(HeadlessDriver, StartingALevelClearsOnlyTheGamesOwnCacheEntries) {
    Scratch s;
    fs::create_directories(s.dir / "cache");
    fs::create_directories(s.dir / "quillmarsh-cache");
    const std::string stranger = s.Write("cache/someone-elses.bin", "keep");
    const std::string neighbour = s.Write("quillmarsh-cache/notes.txt", "keep");
    const std::string entry = s.Write("quillmarsh-cache/old.qmcache", "game");
    const RunResult r = RunGame("--headless --scene Level1 --seconds 0.2 --data-dir " + s.dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(stranger));
    EXPECT_TRUE(fs::exists(neighbour));
    EXPECT_FALSE(fs::exists(entry)) << "the hero's start clears the game's cache";
}

TEST(HeadlessDriver, TheMoreGamesButtonStartsNoProgramWhateverTheEnvironment) {
    Scratch s;
    // A stand-in for the desktop's opener that leaves a mark when anything starts it.
    fs::create_directories(s.dir / "bin");
    const fs::path mark = s.dir / "opened";
    // The script must carry the name of the usual Linux opener and be executable, since it is
    // found through PATH like the real one.
    std::ofstream(s.dir / "bin/xdg-open") << "#!/bin/sh\necho \"$@\" >> " << mark.string() << "\n";
    fs::permissions(s.dir / "bin/xdg-open", fs::perms::owner_all);
    const std::string timeline = s.Write("t.json", R"({"events": [{"t": 0.5, "click": "Canvas/MoreGamesButton"}]})");
    const std::string dump = (s.dir / "state.json").string();
    const RunResult r = RunGame("--headless --scene levelScenes --seconds 1 --input " + timeline + " --dump " + dump +
                                    " --data-dir " + s.dir.string(),
                                "env -u QM_NO_BROWSER PATH=" + (s.dir / "bin").string() + ":\"$PATH\" ");
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dump);
    // Without this the missing mark would prove nothing: a click that never reached the button
    // leaves no mark either.
    EXPECT_NE(nlohmann::json::parse(in)["openedUrl"].get<std::string>(), "") << "the click reached the button";
    ::usleep(300000);  // time for an opener, had one been started, to leave its mark
    EXPECT_FALSE(fs::exists(mark)) << "started: " << std::ifstream(mark).rdbuf();
}

TEST(HeadlessDriver, AnUnlockValueBeyondThirtyTwoBitsUnlocksNoLevel) {
    Scratch s;
    // The start screen makes the save; then 2^32 + 5 is stored, which 32 bits would read as 5.
    ASSERT_EQ(RunGame("--headless --scene StartScreen --seconds 0.2 --data-dir " + s.dir.string()).status, 0);
    // The database is a temporary, closed at the end of this statement, so the next run of the
    // game does not find it still open. The update has no condition and so changes each row of the
    // table.
    SQLite::Database((s.dir / "data/StreamingAssets/quillmarsh.db").string(), SQLite::OPEN_READWRITE)
        .exec("UPDATE Levels SET UnlockLevels=4294967301");
    const std::string timeline = s.Write("t.json", R"({"events": [
        {"t": 1.0, "click": "Canvas/PlayButton"}, {"t": 2.2, "click": "Canvas/PlayButton"}]})");
    const std::string dump = (s.dir / "state.json").string();
    const RunResult r = RunGame("--headless --scene StartScreen --seconds 4 --input " + timeline + " --dump " + dump +
                                " --data-dir " + s.dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    ASSERT_EQ(state["scene"], "levelScenes");
    int levelButtons = 0;
    for (const auto& o : state["objects"]) {
        const std::string path = o["path"];
        // Keeps the level buttons themselves and passes over what lies beneath them.
        // "Canvas/Pages/Object1/" is 21 characters long, so the search starts at the level's own
        // name: "Canvas/Pages/Object1/Level1" has no slash from there on, while a child of it has
        // one.
        if (path.rfind("Canvas/Pages/Object1/Level", 0) != 0 || path.find('/', 21) != std::string::npos) continue;
        for (const auto& c : o["components"])
            if (c["type"] == "Button") {
                ++levelButtons;
                EXPECT_FALSE(c["fields"]["interactable"].get<bool>()) << path;
            }
    }
    // Shows that the loop did meet the buttons; if the paths changed, it would otherwise pass
    // without checking one.
    EXPECT_EQ(levelButtons, 4);
}
