/*
 * Keeps recent log lines in memory and copies each one to standard error and to a file when those
 * are on. Write trims line ends and passes the rest to WriteExact, which does the storing and
 * printing. All calls share one state, with no lock around it.
 */
#include "platform/core/Log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
struct LogState {
    std::vector<std::string> lines;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool echo = true;
};
LogState& State() {
    // Built on first use, so code that logs while other statics are being set up still finds it
    // ready.
    static LogState s;
    return s;
}
constexpr size_t kMaxLines = 10000;
constexpr uintmax_t kRotateAt = 4u << 20;
}  // namespace

void Log::Write(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    WriteExact(line);
}

void Log::WriteExact(std::string_view text) {
    auto& s = State();
    // Dropping the oldest 1000 at once means the costly shift of the remaining lines happens once
    // per 1000 writes, not on each.
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 10);
    s.lines.emplace_back(text);
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file.get(), "%.*s\n", static_cast<int>(text.size()), text.data());
        std::fflush(s.file.get());
    }
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    // The previous file is closed first, so an empty path or a failed open leaves file logging
    // off.
    s.file.reset();
    if (path.empty()) return true;
    // A log past a few MB starts afresh, and the one before stays beside it as the old copy (a
    // link is never moved or followed).
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        const uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > kRotateAt) std::filesystem::rename(path, OldFile(path), ec);
    }
    // O_NOFOLLOW: a link planted at the log's name is refused, not appended to.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    s.file.reset(fdopen(fd, "a"));
    // When fdopen fails it does not take over the descriptor, which must be closed here.
    if (!s.file) close(fd);
    return s.file != nullptr;
}

std::string Log::OldFile(const std::string& path) { return path + ".1"; }

void Log::SetEchoToStderr(bool on) { State().echo = on; }
const std::vector<std::string>& Log::Lines() { return State().lines; }
void Log::Clear() { State().lines.clear(); }

std::string Log::Quote(std::string_view text) {
    constexpr size_t kMaxQuoted = 200;
    if (text.size() <= kMaxQuoted) return std::string(text);
    // Steps back to the start of a UTF-8 character: if a 3-byte one begins at 199, the cut moves
    // from 200 to 199.
    size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}
