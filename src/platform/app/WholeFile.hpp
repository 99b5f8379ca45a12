#pragma once
// Writes a file whole or not at all: into a temporary file of its own beside the target, every
// write and the close checked, then renamed over the target in one step. A full disk, a device
// where a file should be or a folder that cannot be written leaves no half-made or empty file.
#include <string>
#include <string_view>

class WholeFile {
public:
    // Writes `bytes` to `path`; false, with `error` saying why in one line that names the path,
    // when it cannot. A `path` that exists and is not a regular file (a device, a folder, a
    // link) is never written through.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};
