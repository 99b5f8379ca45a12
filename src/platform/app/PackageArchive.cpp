/*
 * Fetches one zip entry whole into a string, or gives nothing and a reason. The libzip branch
 * opens the archive, asks for the entry's size, reads that many bytes and accepts only an exact
 * count; the browser branch refuses every request. Smart pointers own both handles, so each early
 * return releases them.
 */
#include "platform/app/PackageArchive.hpp"

#ifdef __EMSCRIPTEN__
// A page has no package archive: its assets arrive in the packed data file.
std::optional<std::string> PackageArchive::ReadEntry(const std::string& archivePath, const std::string&,
                                                     std::string& error) {
    error = "Cannot open the package " + archivePath + " in a browser";
    return std::nullopt;
}
#else
#include <zip.h>

#include <memory>

namespace {
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
}  // namespace

std::optional<std::string> PackageArchive::ReadEntry(const std::string& archivePath, const std::string& entry,
                                                     std::string& error) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        error = "Cannot open the package " + archivePath;
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The size decides how much to allocate below, so an entry whose size libzip cannot tell is
    // refused like a missing one.
    if (zip_stat(archive.get(), entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "The package has no " + entry;
        return std::nullopt;
    }
    // Declared after `archive`, so it is destroyed first and the entry closes while its archive is
    // still open.
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen(archive.get(), entry.c_str(), 0));
    if (!file) {
        error = "Cannot open " + entry + " in the package";
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(st.size), '\0');
    // A short or failed read ends the copy: the reader never waits for more.
    const zip_int64_t got = bytes.empty() ? 0 : zip_fread(file.get(), bytes.data(), bytes.size());
    // Getting 7 bytes of a 10-byte entry fails; an empty entry compares 0 with 0 and gives an
    // empty string.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        error = "Reading " + entry + " from the package failed";
        return std::nullopt;
    }
    return bytes;
}
#endif
