// The player's settings file: what it keeps, what a damaged or missing file gives, and that a
// write that fails leaves the old file whole.
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "FullDisk.hpp"
#include "SaveFixture.hpp"
#include "save/SettingsFile.hpp"

namespace {
// A file that cannot be opened reads as an empty string here, so a caller comparing bytes must
// first know that the file exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the whole text is in place before the next line reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Values inside the accepted ranges, so that they load back without a log line. Several, such as
// 0.3f and 1.4f, have no exact binary form, so an equal result also shows that the written text
// keeps enough digits. Two screen shapes, one with two controls, fill both levels of the layouts
// map.
PlayerSettings Changed() {
    PlayerSettings s;
    s.musicVolume = 0.25f;
    s.effectsVolume = 0.5f;
    s.deadZone = 0.3f;
    s.controlScale = 1.4f;
    s.controlOpacity = 0.45f;
    s.leftHanded = true;
    s.layouts["19.5:9"]["JoystickPad"] = {-610.5f, 220};
    s.layouts["19.5:9"]["Attack1Button"] = {700, -300};
    s.layouts["4:3"]["JoystickPad"] = {-400, 180};
    return s;
}
}  // namespace

// The settings in play are static state that outlives a single test, so they are dropped on both
// sides of each one.
class SettingsFileTest : public SaveFixture {
public:
    // The base comes first because it makes the new data folder. Forgetting then makes the first
    // read in the test go to that folder and not to values an earlier test left in memory.
    void SetUp() override {
        SaveFixture::SetUp();
        SettingsFile::Forget();
    }
    void TearDown() override {
        SettingsFile::Forget();
        SaveFixture::TearDown();
    }
};

TEST_F(SettingsFileTest, EveryFieldAndEveryMovedControlComeBackFromTheFileInThePersistentFolder) {
    const PlayerSettings s = Changed();
    // Apply puts the settings in play and writes them in one call; no Commit is needed as it is
    // after Preview.
    SettingsFile::Apply(s);
    EXPECT_EQ(SettingsFile::Path(), Application::persistentDataPath() + "/settings.json");
    ASSERT_TRUE(Application::FileExists(SettingsFile::Path()));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile::Path() + ".tmp")) << "the temporary file is renamed away";
    // A new run reads what the last one wrote.
    SettingsFile::Forget();
    // With the memory dropped, Current has to read the file again, while Load below reads a given
    // path directly.
    EXPECT_EQ(SettingsFile::Current(), s);
    EXPECT_EQ(SettingsFile::Load(SettingsFile::Path()), s);
    EXPECT_TRUE(Log::Lines().empty());
    // Never in the save database's folder.
    EXPECT_FALSE(std::filesystem::exists(Application::dataPath() + "/StreamingAssets/settings.json"));
}

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsQuietlyAndTheFirstChangeWritesIt) {
    EXPECT_EQ(SettingsFile::Current(), PlayerSettings{});
    EXPECT_TRUE(Log::Lines().empty()) << "a first run is not a fault";
    EXPECT_FALSE(Application::FileExists(SettingsFile::Path())) << "reading writes nothing";
    // The change is made on top of the settings in play and saved at once. Without the Forget that
    // follows, the check would only see the value in memory.
    SettingsFile::Change([](PlayerSettings& s) { s.effectsVolume = 0.4f; });
    SettingsFile::Forget();
    EXPECT_FLOAT_EQ(SettingsFile::Current().effectsVolume, 0.4f);
}

TEST_F(SettingsFileTest, ADamagedFileGivesTheDefaultsWithOneLogLineAndIsRewrittenOnTheNextChange) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", R"({"musicVolume": 0.5, "effectsVol)"},
        {"not an object", "[1, 2, 3]"},
        {"binary junk", std::string("\x00\xff\xfe{\x01", 5)},
        {"a text for a number", R"({"musicVolume": "loud", "effectsVolume": 0.2})"},
        {"a number for a switch", R"({"leftHanded": 1})"},
        {"a position of one number", R"({"layouts": {"16:9": {"JoystickPad": [3]}}})"},
        {"layouts not an object", R"({"layouts": [1]})"},
        // Memory bombs, beside values that would read: millions of brackets, a depth no file the
        // game writes comes near, a file far larger than any it writes.
        {"10 million nested brackets", R"({"musicVolume": 0.5, "notes": )" + std::string(10'000'000, '[') +
                                           std::string(10'000'000, ']') + "}"},
        {"nested past the settings' depth", R"({"musicVolume": 0.5, "notes": )" + std::string(20, '[') +
                                                std::string(20, ']') + "}"},
        {"2 MB of padding", "{\"musicVolume\": 0.5" + std::string(2 << 20, ' ') + "}"},
        {"100,000 layouts", [] {
             // The first layout is in the literal, so the loop starts at 1 and each round can open
             // with a comma. The keys run from 0:9 to 99999:9 without a repeat, and the text comes
             // to about 3.6 MB.
             std::string text = R"({"layouts": {"0:9": {"JoystickPad": [1, 2]})";
             for (int i = 1; i < 100'000; ++i) text += fmt::format(", \"{}:9\": {{\"JoystickPad\": [1, 2]}}", i);
             return text + "}}";
         }()},
    };
    for (const auto& c : cases) {
        Log::Clear();
        Write(SettingsFile::Path(), c.text);
        // The round before ended with a Change that left its settings in memory; without this the
        // new text would not be read.
        SettingsFile::Forget();
        // One bad value spoils the whole file: the readable effectsVolume of 0.2 beside the text
        // "loud" is given up too.
        EXPECT_EQ(SettingsFile::Current(), PlayerSettings{}) << c.what;
        // An assertion that stops the test, since the next line takes the first log line by index.
        ASSERT_EQ(Log::Lines().size(), 1u) << c.what;
        EXPECT_NE(Log::Lines()[0].find("damaged"), std::string::npos) << Log::Lines()[0];
        // The change starts from the defaults the damaged file gave, so the rewritten file differs
        // from them in the dead zone alone.
        SettingsFile::Change([](PlayerSettings& s) { s.deadZone = 0.2f; });
        PlayerSettings expected;
        expected.deadZone = 0.2f;
        EXPECT_EQ(SettingsFile::Load(SettingsFile::Path()), expected) << c.what << ": rewritten whole";
    }
}

TEST_F(SettingsFileTest, ANumberOutOfItsRangeKeepsItsDefaultWithOneLogLineAndTheRestIsKept) {
    // 1e39 and -1e300 are valid JSON numbers that a double holds but a float, which ends near
    // 3.4e38, does not. The unknown key "somethingNew" must not cost the file its other values.
    Write(SettingsFile::Path(), R"({"musicVolume": 7, "effectsVolume": -1, "deadZone": 0.9, "controlScale": 1e39,
                                    "controlOpacity": 0.5, "somethingNew": true, "leftHanded": true,
                                    "layouts": {"16:9": {"JoystickPad": [1e39, 0], "JumpButton": [10, 20],
                                                         "SpinButton": [0, -1e300]}}})");
    const PlayerSettings s = SettingsFile::Load(SettingsFile::Path());
    PlayerSettings expected;
    expected.controlOpacity = 0.5f;
    expected.leftHanded = true;
    // A position no place on screen can hold is dropped, so that control stays where the level puts it.
    expected.layouts["16:9"] = {{"JumpButton", {10, 20}}};
    // JoystickPad and SpinButton are both dropped, which makes the 2 in the log text below, while
    // JumpButton in the same layout stays.
    EXPECT_EQ(s, expected);
    ASSERT_EQ(Log::Lines().size(), 1u);
    for (const char* named : {"\"musicVolume\" 7 is outside 0 to 1", "\"effectsVolume\" -1", "\"deadZone\" 0.9",
                              "\"controlScale\" 1e+39", "2 moved control(s) too far out"})
        EXPECT_NE(Log::Lines()[0].find(named), std::string::npos) << named << " in " << Log::Lines()[0];
}

TEST_F(SettingsFileTest, OnlyABoundedNumberOfLayoutsIsKept) {
    // 10,000 screen shapes of one control each, and one shape of 100 controls: still a small file.
    std::string text = R"({"layouts": {"1.5:9": {)";
    // The comma goes before each control but the first, so the list stays valid JSON.
    for (int c = 0; c < 100; ++c) text += fmt::format("{}\"Control{}\": [1, 2]", c ? ", " : "", c);
    text += "}";
    // With 1.5:9 this makes 10,001 different shapes in about 350 KB, a size that is still read, so
    // the limit on the count does the work and not the limit on the file.
    for (int i = 0; i < 10'000; ++i) text += fmt::format(", \"{}:9\": {{\"JoystickPad\": [1, 2]}}", i);
    text += "}}";
    Write(SettingsFile::Path(), text);
    const PlayerSettings s = SettingsFile::Load(SettingsFile::Path());
    EXPECT_EQ(s.layouts.size(), PlayerSettings::kMaxLayouts);
    ASSERT_EQ(s.layouts.count("1.5:9"), 1u);
    EXPECT_EQ(s.layouts.at("1.5:9").size(), PlayerSettings::kMaxLayoutControls);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("layout(s) past the first 32"), std::string::npos) << Log::Lines()[0];

    // Moving the controls on yet another screen shape keeps the count where it is.
    PlayerSettings kept = s;
    // The map is already full and 99.5:9 is new to it, so an older shape has to give way for the
    // count to stay the same. Keeping an empty set of positions, as below, removes the shape's
    // entry.
    kept.KeepLayout("99.5:9", {{"JoystickPad", {3, 4}}});
    EXPECT_EQ(kept.layouts.size(), PlayerSettings::kMaxLayouts);
    EXPECT_EQ(kept.layouts.at("99.5:9"), (ControlPositions{{"JoystickPad", {3, 4}}}));
    kept.KeepLayout("99.5:9", {});
    EXPECT_EQ(kept.layouts.count("99.5:9"), 0u);
}

TEST_F(SettingsFileTest, ClampPutsNotANumberBackToTheDefaultAndDropsLayoutsLeftEmpty) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayerSettings s;
    s.musicVolume = nan;
    s.deadZone = nan;
    // Clamp brings a number that is too large to the nearest limit, unlike loading, where a value
    // out of range falls back to its default.
    s.controlScale = 9;
    // The only control of this shape has a bad coordinate; once it is dropped the layout is empty
    // and goes as well, so the expected settings have none.
    s.layouts["16:9"]["JoystickPad"] = {nan, 1};
    s.Clamp();
    PlayerSettings expected;
    expected.controlScale = PlayerSettings::kMaxControlScale;
    EXPECT_EQ(s, expected);
}

TEST_F(SettingsFileTest, AWriteThatFailsKeepsTheOldFileWholeAndSaysSo) {
    const PlayerSettings before = Changed();
    // The old file must really be there first, or the comparisons after the failed write would
    // prove nothing.
    ASSERT_TRUE(SettingsFile::Save(SettingsFile::Path(), before));
    const std::string bytes = Slurp(SettingsFile::Path());
    // A full disk, in a child process whose files may not grow past 64 bytes.
    EXPECT_EXIT(
        {
            LimitFileSize(64);
            PlayerSettings after;
            after.musicVolume = 0;
            const bool saved = SettingsFile::Save(SettingsFile::Path(), after);
            LiftFileSizeLimit();  // the death test's own record of standard error is a file too
            for (const std::string& line : Log::Lines()) fprintf(stderr, "%s\n", line.c_str());
            _exit(saved ? 10 : static_cast<int>(Log::Lines().size()));
        },
        ::testing::ExitedWithCode(1), "cannot write .*settings.json.tmp-.*, the old settings file is kept");
    // The child shares this folder, so what it did to the files shows here. Its exit code of 1
    // stands for a save that reported failure with exactly one log line; a save that claimed
    // success would have given 10.
    EXPECT_EQ(Slurp(SettingsFile::Path()), bytes);
    EXPECT_EQ(SettingsFile::Load(SettingsFile::Path()), before);
    // The half-written temporary went with the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), std::filesystem::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, APreviewIsInPlayAtOnceButWrittenOnlyOnCommit) {
    int told = 0;
    // Starts at a value no volume can have, so 0.3 can only come from the callback.
    float heard = -1;
    // The callback holds references to these locals, so it must be unsubscribed before the test
    // returns.
    const int id = SettingsFile::Subscribe([&](const PlayerSettings& s) {
        ++told;
        heard = s.musicVolume;
    });
    PlayerSettings s;
    s.musicVolume = 0.3f;
    SettingsFile::Preview(s);
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(heard, 0.3f);
    EXPECT_FLOAT_EQ(SettingsFile::Current().musicVolume, 0.3f);
    EXPECT_FALSE(Application::FileExists(SettingsFile::Path()));
    SettingsFile::Commit();
    EXPECT_FLOAT_EQ(SettingsFile::Load(SettingsFile::Path()).musicVolume, 0.3f);
    // Unsubscribed, it hears nothing more.
    SettingsFile::Unsubscribe(id);
    SettingsFile::Reset();
    // Still 1 after Commit as well as Reset: Commit ran while the callback was subscribed, so
    // writing a preview does not announce it a second time.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(SettingsFile::Load(SettingsFile::Path()), PlayerSettings{});
}

TEST_F(SettingsFileTest, AnotherDataFolderHasItsOwnSettings) {
    SettingsFile::Change([](PlayerSettings& s) { s.leftHanded = true; });
    const std::filesystem::path other = root / "other";
    std::filesystem::create_directories(other);
    Application::SetDataDirectory(other.string());
    // There is no Forget between the folders: changing the data folder is enough for Current to
    // stop using the other folder's settings. This folder is empty, so the defaults apply.
    EXPECT_FALSE(SettingsFile::Current().leftHanded);
    Application::SetDataDirectory(root.string());
    EXPECT_TRUE(SettingsFile::Current().leftHanded);
}

// The long side times nine over the short side, to the nearest half: 2560 by 1080 gives 21.33 and
// so 21.5:9. Turning the screen keeps the key, as 720 by 1560 shows, and a size with a side of
// zero or less gives 16:9.
TEST(AspectKey, NamesTheScreenShapeByItsLongSidePerNineOfTheShortSide) {
    const struct {
        int w, h;
        const char* key;
    } cases[] = {
        {1920, 1080, "16:9"}, {1280, 720, "16:9"},  {1560, 720, "19.5:9"}, {2340, 1080, "19.5:9"},
        {2400, 1080, "20:9"}, {1024, 768, "12:9"},  {2560, 1080, "21.5:9"}, {720, 1560, "19.5:9"},
        {1080, 1080, "9:9"},  {0, 720, "16:9"},     {-5, -5, "16:9"},
    };
    for (const auto& c : cases) EXPECT_EQ(AspectKey(c.w, c.h), c.key) << c.w << "x" << c.h;
}
