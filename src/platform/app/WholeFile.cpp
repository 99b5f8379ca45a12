#include "platform/app/WholeFile.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.hpp"

namespace {
// Opens a new temporary file beside `path` under a name no other writer (another thread, another
// game on the same folder) uses: the process id and a count, skipping names already taken.
int OpenTemporary(const std::string& path, std::string& temporary) {
    static std::atomic<unsigned> count{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = fmt::format("{}.{}-{}.tmp", path, ::getpid(), count++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

bool WholeFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
    const auto fail = [&](const char* what) {
        error = fmt::format("cannot write {}: {}", Log::Quote(path), what);
        return false;
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail("it is not a regular file");
    std::string temporary;
    const int fd = OpenTemporary(path, temporary);
    if (fd < 0) return fail(std::strerror(errno));
    const bool written = WriteAll(fd, bytes);
    const int writeErrno = errno;
    // A close can report a write that failed late (a network or full disk), so it counts too.
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return fail(std::strerror(written ? closeErrno : writeErrno));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        return fail(std::strerror(renameErrno));
    }
    return true;
}
