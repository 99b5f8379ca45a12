#pragma once
// Every JSON file the game reads goes through here: scenes, prefabs, animators, timelines and the
// settings files. A text larger or nested deeper than its kind of file ever is gets refused before
// its tree is built, so a hostile file costs neither the memory nor the stack to hold it.
#include <nlohmann/json.hpp>
#include <string>

struct JsonLimits {
    size_t maxBytes;
    int maxDepth;  // objects and arrays inside one another, the outermost counted as 1
};

class JsonFile {
public:
    // Scenes, prefabs and animators: the largest real one is under 200 KB and 20 levels deep.
    static constexpr JsonLimits kAsset{8u << 20, 64};
    // Settings written by the game or its publisher: a few KB, 4 levels.
    static constexpr JsonLimits kSettings{1u << 20, 16};
    // Scripted input: a day of the soak's busy play is under 20 MB.
    static constexpr JsonLimits kTimeline{32u << 20, 64};

    // Parses `text` (// and /* */ comments allowed) into `out`. On failure `error` is one line that
    // names `file`: the line of a syntax error, a number out of range, or the limit passed.
    static bool Parse(const std::string& text, const std::string& file, nlohmann::json& out, std::string& error,
                      const JsonLimits& limits);

    enum class Read { Done, NoFile, Refused };
    // Reads and parses the file at `path`. NoFile (and `error` empty) when there is no regular file
    // to read, so the caller says what a missing file means; Refused with one line in `error` when
    // it is larger than the limit (found before reading it) or does not parse.
    static Read Load(const std::string& path, nlohmann::json& out, std::string& error, const JsonLimits& limits);
};
