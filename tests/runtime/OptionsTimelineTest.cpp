/*
 * Checks how the command line and the scripted input timeline are read, and what is said when they
 * are refused. Command lines go through the helper Parse; accepted ones are compared field by
 * field, while refused ones must give no options and an error that names the trouble. Timeline
 * texts are built in memory and given to FromText, and the name "t.json" passed beside them is the
 * one the messages quote. Events are then taken with TakeDue at rising times, and since taking an
 * event uses it up, the order of those calls matters.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Options.hpp"
#include "platform/runtime/Timeline.hpp"

namespace {
// Gives no options when the line is refused, with the reason in error. The list is taken by value,
// so putting the program name in front leaves the caller's list alone.
std::optional<RunOptions> Parse(std::vector<const char*> args, std::string& error) {
    // ParseOptions gets its arguments as main does, with the program name at index 0; without it
    // the first option would stand in that place.
    args.insert(args.begin(), "quillmarsh");
    return ParseOptions(static_cast<int>(args.size()), args.data(), error);
}
}  // namespace

TEST(Options, ReadTheHeadlessCommandLine) {
    std::string error;
    auto o = Parse({"--headless", "--scene", "Level1", "--seed", "42", "--input", "t.json", "--seconds", "2.5",
                    "--data-dir", "/tmp/d", "--dump", "s.json", "--screenshot", "a.png", "--size", "800x600"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Level1");
    // Unsigned, to match the seed's range, which ends below 4294967296 as the refused values
    // further down show.
    EXPECT_EQ(o->seed, 42u);
    EXPECT_FLOAT_EQ(o->seconds, 2.5f);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_NE(UsageText().find("--screenshot"), std::string::npos);
}

TEST(Options, AWindowWithoutSizePicksItsOwnAndFullscreenIsKept) {
    std::string error;
    auto o = Parse({"--fullscreen"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->fullscreen);
    EXPECT_FALSE(o->sizeGiven) << "the window then opens in a phone shape fitting the desktop";
    EXPECT_NE(UsageText().find("--fullscreen"), std::string::npos);
}

TEST(Options, RefuseWrongOptionsWithOneClearLine) {
    // Each expected text is only a part of the message, so the wording around it may change. The
    // second case ends right after the option, so its value is missing altogether rather than
    // malformed.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--sceen", "X"}, "unknown option '--sceen'"},
        {{"--scene"}, "option --scene needs a value"},
        {{"--seed", "abc"}, "--seed expects a whole number"},
        {{"--seconds", "-1"}, "--seconds expects a number"},
        {{"--size", "12x"}, "--size expects WIDTHxHEIGHT"},
    };
    for (auto& [args, says] : cases) {
        // A fresh string for each case, so a message left by the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Parse(args, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(Options, NumbersArePlainFiniteDecimalsInRange) {
    // Both ends of the range are in the list: 0 and 86400 are accepted, while 86401 and -1 are
    // refused. A missing leading digit, an exponent and a plus sign are all accepted.
    const std::pair<const char*, float> good[] = {{"5", 5}, {"0", 0}, {"2.5", 2.5f}, {".5", 0.5f}, {"86400", 86400},
                                                  {"1e2", 100}, {"+3", 3}};
    for (auto& [text, seconds] : good) {
        std::string error;
        auto o = Parse({"--seconds", text}, error);
        ASSERT_TRUE(o) << text << ": " << error;
        EXPECT_FLOAT_EQ(o->seconds, seconds) << text;
    }
    // Several of these would pass the C library's strtof, which takes "nan", "inf", hexadecimal
    // and leading spaces, so a plain call to it is not enough. 1e999 is too big for a float, and
    // 4294967296 is 2^32, one more than a 32-bit unsigned number can hold.
    const std::vector<std::vector<const char*>> bad = {
        {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "-inf"}, {"--seconds", "0x10"},
        {"--seconds", " 5"}, {"--seconds", "5 "}, {"--seconds", "1e999"}, {"--seconds", "86401"},
        {"--seconds", "5s"}, {"--seconds", "."}, {"--seconds", "1e"}, {"--seconds", ""},
        {"--seed", " 5"}, {"--seed", "0x10"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", ""},
        {"--size", " 800x600"}, {"--size", "800x600 "},
    };
    for (auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << " '" << args[1] << "'";
        // args[0] is the option itself, so the message must say which option was given the bad
        // value.
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
    std::string error;
    // A number of 100000 digits is far out of range, and quoting it whole would make the message
    // just as long.
    const std::string huge(100000, '7');
    EXPECT_FALSE(Parse({"--seconds", huge.c_str()}, error));
    EXPECT_LT(error.size(), 400u) << "the refused value is quoted short";
}

TEST(Timeline, HandsOutEventsInTimeOrderOncePerEvent) {
    std::string error;
    // The file is deliberately out of order: the event at 1.0 stands before the two at 0.5.
    auto t = Timeline::FromText(R"({"events": [
        {"t": 1.0, "click": "Canvas/Play"},
        {"t": 0.5, "touch": {"id": 1, "phase": "began", "x": 10, "y": 20}},
        {"t": 0.5, "axis": {"name": "Horizontal", "value": 3}},
        {"t": 2.0, "key": {"name": "space", "down": true}},
        {"t": 2.0, "screenshot": "a.png"}]})", "t.json", error);
    ASSERT_TRUE(t) << error;
    EXPECT_TRUE(t->TakeDue(0.4).empty());
    // An event is due at exactly its own time, so 0.5 hands out both events marked 0.5.
    auto first = t->TakeDue(0.5);
    // Asserted rather than expected, because the lines below index the list.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, TimelineEvent::Kind::Touch);  // equal times keep the file's order
    EXPECT_EQ(first[0].position, Vector2(10, 20));
    EXPECT_FLOAT_EQ(first[1].value, 1.0f);                  // axis values are clamped
    EXPECT_TRUE(t->TakeDue(0.9).empty());
    // A late call catches up on all that is left: the click at 1.0 and both events at 2.0 make 3.
    EXPECT_EQ(t->TakeDue(5).size(), 3u);
    EXPECT_TRUE(t->finished());
}

TEST(Timeline, RefusesMalformedFilesNamingTheEvent) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"events": [{"t": 1, "click": "A"}, {"click": "B"}]})", "t.json: event 1: needs \"t\""},
        {R"({"events": [{"t": 1}]})", "event 0: needs exactly one of"},
        {R"({"events": [{"t": 1, "touch": {"id": 0, "phase": "pressed", "x": 1, "y": 1}}]})", "needs a \"phase\""},
        {R"({"events": [{"t": 1, "axis": {"name": "Horizontal"}}]})", "\"axis\" needs"},
        {R"({"events": [{"t": 1, "key": {"name": "a"}, "extra": 1}]})", "unknown key 'extra'"},
        {R"({"evnts": []})", "a timeline holds"},
        {"{\"events\": [\n\n{]}", "t.json: line 3: not valid JSON"},
        {R"({"events": [{"t": 1e300, "click": "A"}]})", "event 0: needs \"t\""},
        {R"({"events": [{"t": 1, "touch": {"id": 0, "phase": "moved", "x": 3e38, "y": 1}}]})", "\"x\" and \"y\""},
        {R"({"events": [{"t": 1, "touch": {"id": 0, "phase": "moved", "x": 1, "y": -1e6}}]})", "\"x\" and \"y\""},
        {R"({"events": [{"t": 1, "touch": {"id": 4294967296, "phase": "began", "x": 1, "y": 1}}]})", "\"id\""},
        {R"({"events": [{"t": 1, "touch": {"id": -1, "phase": "began", "x": 1, "y": 1}}]})", "\"id\""},
        {R"({"events": [{"t": 1, "axis": {"name": "Horizontal", "value": 1e999}}]})", "not readable JSON"},
        {R"({"events": [{"t": 1, "key": {"name": "spacebar", "down": true}}]})", "\"key\" names no key: 'spacebar'"},
        {R"({"events": [{"t": 1, "key": {"name": "pad z", "down": true}}]})", "event 0: \"key\" names no key"},
        {R"({"events": [{"t": 1, "key": {"name": "", "down": true}}]})", "\"key\" names no key"},
    };
    for (auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(Timeline::FromText(text, "t.json", error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
    // An unknown key at the top holds no more depth than any other part of the file.
    std::string error;
    // A million nested arrays would exhaust the stack of a parser that recurses without a limit.
    // The whole message is compared, so the depth must be what is reported, not the unknown key
    // "notes".
    const std::string deep = R"({"events": [], "notes": )" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}";
    EXPECT_FALSE(Timeline::FromText(deep, "t.json", error));
    EXPECT_EQ(error, "t.json: refused, nested deeper than 64 levels");
}

TEST(Timeline, TakesTheKeyNamesTheWindowAndGamePadsGive) {
    // "space" and "Space" are both taken, so that name may be written with either first letter;
    // pad buttons carry the prefix "pad ".
    for (const char* name : {"space", "Space", "left shift", "escape", "j", "A", "1", "return", "pad a", "pad start",
                             "pad leftshoulder"}) {
        std::string error;
        // The name is set between the quotes as it is, which works because none of these names
        // holds a character JSON would need escaped.
        const std::string text =
            std::string(R"({"events": [{"t": 0, "key": {"name": ")") + name + R"(", "down": true}}]})";
        EXPECT_TRUE(Timeline::FromText(text, "t.json", error)) << name << ": " << error;
    }
}
