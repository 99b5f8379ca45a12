#pragma once
// The game's log: one plain line per message, to standard error, to an optional log file and to
// an in-memory list that the state dump reads.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    // Writes one line (a trailing newline in `line` is dropped).
    static void Write(std::string_view line);
    // Writes `text` as one entry exactly as it is, a line break at its end included.
    static void WriteExact(std::string_view text);
    template <typename... A>
    static void Writef(fmt::format_string<A...> f, A&&... args) {
        Write(fmt::format(f, std::forward<A>(args)...));
    }
    // Also appends every line to this file from now on (never through a link); an empty path
    // stops it. False when the file cannot be opened. A file already past 4 MB is first moved to
    // OldFile(path), replacing the old copy kept there.
    static bool SetFile(const std::string& path);
    static std::string OldFile(const std::string& path);
    // Keeps standard error quiet (tests that expect failures).
    static void SetEchoToStderr(bool on);
    // Every line written so far in this run, oldest first (capped to the newest 10000).
    static const std::vector<std::string>& Lines();
    static void Clear();
    // Outside text as a log line quotes it: whole up to 200 bytes, else its first 200 (cut at a
    // character boundary) and its length, so one huge value cannot flood the log.
    static std::string Quote(std::string_view text);
};
