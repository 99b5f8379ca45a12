#pragma once
// The game writes only regular files of its own in its data folder. A link planted where it writes
// (or in place of a folder on the way) would send the write to whatever it points at, so such a
// path is refused, never followed; so is a second game on a folder that one game already uses.
#include <string>

class OwnFiles {
public:
    // Empty when `path` is a regular file or absent and every folder on its way below the data
    // folder is a real folder or absent; else the one line that says what stands in the way, and
    // `link` (when given) says whether that is a link.
    static std::string Refusal(const std::string& path, bool* link = nullptr);
    // Makes `folder` and the folders above it below the data folder; empty, or the line why not.
    static std::string MakeFolder(const std::string& folder);
    // Creates `path` as a new empty file (never through a link); empty, or the line why not. A
    // regular file already there is left as it is.
    static std::string CreateEmpty(const std::string& path);
    // Replaces `path` whole with `bytes`: a new temporary file of its own name beside it, written,
    // flushed to disk, renamed over `path`, then the folder flushed. On any failure the old file
    // stays as it was and the temporary is removed. Empty, or the line why not.
    static std::string WriteWhole(const std::string& path, const std::string& bytes);

    // Holds "quillmarsh.lock" in `folder` for the rest of the process: empty when this process has
    // it (or the file system keeps no locks), else the line saying that another game uses the
    // folder, or why the lock file cannot be opened.
    static std::string LockFolder(const std::string& folder);
};
