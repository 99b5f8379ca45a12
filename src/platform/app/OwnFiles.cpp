#include "platform/app/OwnFiles.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace {
constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

std::string Why() { return std::strerror(errno); }

// The folders between the data folder and `path`, outermost first; the data folder itself is the
// player's choice (it may well be a link) and is not among them. A path outside it has none.
std::vector<std::string> FoldersOnTheWay(const std::string& path) {
    const std::string root = Application::persistentDataPath();
    std::vector<std::string> folders;
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/')
        return folders;
    for (size_t slash = path.find('/', root.size() + 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        folders.push_back(path.substr(0, slash));
    return folders;
}

std::string Refused(const std::string& path, const char* what) {
    return fmt::format("{} is {}: the game writes only its own files in its data folder, so it is left alone",
                       Log::Quote(path), what);
}

// Empty when `path` is absent or of the kind wanted (a folder or a regular file), never following
// a link; `link` is set when a link stands there.
std::string KindRefusal(const std::string& path, bool folder, bool* link = nullptr) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return {};
    if (link) *link = S_ISLNK(st.st_mode);
    if (S_ISLNK(st.st_mode)) return Refused(path, "a link");
    if (folder && !S_ISDIR(st.st_mode)) return Refused(path, "not a folder");
    if (!folder && !S_ISREG(st.st_mode)) return Refused(path, S_ISDIR(st.st_mode) ? "a folder" : "not a regular file");
    return {};
}

std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

// Flushes a folder's entries (a rename in it) to disk.
void FlushFolder(const std::string& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool WriteFully(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

struct HeldLock {
    std::string folder;
    int fd = -1;
};
HeldLock& Held() {
    static HeldLock held;
    return held;
}
}  // namespace

std::string OwnFiles::Refusal(const std::string& path, bool* link) {
    for (const std::string& folder : FoldersOnTheWay(path))
        if (std::string why = KindRefusal(folder, true, link); !why.empty()) return why;
    return KindRefusal(path, false, link);
}

std::string OwnFiles::MakeFolder(const std::string& folder) {
    std::vector<std::string> folders = FoldersOnTheWay(folder);
    if (folders.empty()) {
        // Outside the data folder (a test's own path): an ordinary make.
        std::error_code ec;
        fs::create_directories(folder, ec);
    } else {
        std::error_code ec;
        fs::create_directories(Application::persistentDataPath(), ec);  // the player's own folder
        folders.push_back(folder);
    }
    for (const std::string& f : folders) {
        if (mkdir(f.c_str(), kFolderMode) != 0 && errno != EEXIST)
            return fmt::format("cannot make the folder {}: {}", Log::Quote(f), Why());
        if (std::string why = KindRefusal(f, true); !why.empty()) return why;
    }
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Refused(folder, "not a folder");
    return {};
}

std::string OwnFiles::CreateEmpty(const std::string& path) {
    if (std::string why = Refusal(path); !why.empty()) return why;
    if (const std::string folder = FolderOf(path); !folder.empty())
        if (std::string why = MakeFolder(folder); !why.empty()) return why;
    // O_EXCL never opens an existing name, a link included.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd >= 0) {
        close(fd);
        return {};
    }
    if (errno == EEXIST) return KindRefusal(path, false);
    return fmt::format("cannot create {}: {}", Log::Quote(path), Why());
}

std::string OwnFiles::WriteWhole(const std::string& path, const std::string& bytes) {
    if (std::string why = Refusal(path); !why.empty()) return why;
    const std::string folder = FolderOf(path);
    if (!folder.empty())
        if (std::string why = MakeFolder(folder); !why.empty()) return why;
    // A name of its own per write, so two writers never share one temporary file.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fmt::format("cannot create a temporary file beside {}: {}", Log::Quote(path), Why());
    fchmod(fd, kFileMode);
    std::string failure;
    if (!WriteFully(fd, bytes)) failure = "cannot write " + Log::Quote(temporary) + ": " + Why();
    else if (fsync(fd) != 0) failure = "cannot flush " + Log::Quote(temporary) + ": " + Why();
    if (close(fd) != 0 && failure.empty()) failure = "cannot close " + Log::Quote(temporary) + ": " + Why();
    // rename replaces whatever name stands at `path`, a link itself rather than its target.
    if (failure.empty() && rename(temporary.c_str(), path.c_str()) != 0)
        failure = "cannot replace " + Log::Quote(path) + ": " + Why();
    if (!failure.empty()) {
        unlink(temporary.c_str());
        return failure;
    }
    // The new file is in place now; a file system that cannot flush a folder still has the rename.
    FlushFolder(folder);
    return {};
}

std::string OwnFiles::LockFolder(const std::string& folder) {
    HeldLock& held = Held();
    if (held.fd >= 0 && held.folder == folder) return {};
    const std::string path = folder + "/quillmarsh.lock";
    if (std::string why = Refusal(path); !why.empty()) return why;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) return fmt::format("cannot lock the data folder {}: {}", Log::Quote(folder), Why());
    // The lock goes with the process, however it ends: a killed game leaves the folder free.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        // A file system without locks (some network folders, a browser's storage) still plays.
        return taken ? fmt::format("another game is already using the data folder {}", Log::Quote(folder))
                     : std::string();
    }
    if (held.fd >= 0) close(held.fd);
    held = {folder, fd};
    return {};
}
