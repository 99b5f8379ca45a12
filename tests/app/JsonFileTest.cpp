// Every JSON file the game reads is refused past a depth and a size no real file comes near,
// with one short line naming the file, before the tree of a hostile file is built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/JsonFile.hpp"

namespace fs = std::filesystem;

namespace {
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
// A JSON text of exactly `bytes` bytes: one long string.
std::string TextOfSize(size_t bytes) {
    std::string s(bytes, 'x');
    s.front() = s.back() = '"';
    return s;
}
}  // namespace

TEST(JsonFile, EachKindOfFileIsRefusedPastItsDepthAndSizeWithOneLineNamingIt) {
    for (const JsonLimits& limits : {JsonFile::kAsset, JsonFile::kSettings, JsonFile::kTimeline}) {
        SCOPED_TRACE(limits.maxDepth);
        const struct {
            std::string text;
            const char* refusal;  // nullptr: read
        } cases[] = {
            {Nested(limits.maxDepth), nullptr},
            {"// a comment\n{\"a\": [1, {\"b\": /* and another */ 2}]}", nullptr},
            {Nested(limits.maxDepth + 1), "nested deeper than"},
            {"{\"a\": " + Nested(limits.maxDepth) + "}", "nested deeper than"},
            {Nested(10'000'000), "refused, "},  // too deep, or too large first
            {TextOfSize(limits.maxBytes), nullptr},
            {TextOfSize(limits.maxBytes + 1), "bytes is more than"},
            {"{\"a\": 1e999}", "not readable JSON"},
            {"{\"a\": \"" + std::string(100'000, 'x') + "}", "not valid JSON"},
        };
        for (const auto& c : cases) {
            nlohmann::json j;
            std::string error;
            const bool read = JsonFile::Parse(c.text, "/game/settings.json", j, error, limits);
            EXPECT_EQ(read, c.refusal == nullptr) << error;
            if (!c.refusal) continue;
            EXPECT_EQ(error.rfind("/game/settings.json: ", 0), 0u) << error;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            EXPECT_LT(error.size(), 600u) << "quoted, not copied: " << error.substr(0, 200);
            EXPECT_TRUE(j.is_null()) << "nothing half-read is handed on";
        }
    }
}

TEST(JsonFile, AFileTooLargeIsRefusedByItsSizeWithoutBeingRead) {
    const fs::path dir = fs::temp_directory_path() / ("qm_json_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nlohmann::json j;
    std::string error;
    // 64 GB that take no room on disk: reading them in would not end, or not end well.
    const fs::path huge = dir / "huge.json";
    std::ofstream(huge).put('{');
    fs::resize_file(huge, 64ull << 30);
    EXPECT_EQ(JsonFile::Load(huge.string(), j, error, JsonFile::kAsset), JsonFile::Read::Refused);
    EXPECT_NE(error.find("huge.json: refused, 68719476736 bytes is more than the 8192 KB"), std::string::npos) << error;

    std::ofstream(dir / "small.json") << R"({"events": []})";
    EXPECT_EQ(JsonFile::Load((dir / "small.json").string(), j, error, JsonFile::kTimeline), JsonFile::Read::Done);
    EXPECT_EQ(j, nlohmann::json({{"events", nlohmann::json::array()}}));
    EXPECT_EQ(error, "");
    // No file, or a folder where it should be: the caller says what that means.
    for (const fs::path& none : {dir / "none.json", dir}) {
        EXPECT_EQ(JsonFile::Load(none.string(), j, error, JsonFile::kAsset), JsonFile::Read::NoFile);
        EXPECT_EQ(error, "");
    }
    fs::remove_all(dir);
}
