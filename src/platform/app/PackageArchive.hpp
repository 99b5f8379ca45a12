#pragma once
// Reads single entries out of the application package (a zip archive, as a phone's package is).
#include <optional>
#include <string>

class PackageArchive {
public:
    // The bytes of `entry` in the zip at `archivePath`, or nothing with the reason in `error`.
    static std::optional<std::string> ReadEntry(const std::string& archivePath, const std::string& entry,
                                                std::string& error);
};
