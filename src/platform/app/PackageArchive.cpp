#include "platform/app/PackageArchive.hpp"

#ifdef __EMSCRIPTEN__
// A page has no package archive: its assets arrive in the packed data file.
std::optional<std::string> PackageArchive::ReadEntry(const std::string& archivePath, const std::string&,
                                                     std::string& error) {
    error = "Cannot open the package " + archivePath + " in a browser";
    return std::nullopt;
}
#else
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

// Only what a package needs is read: the central directory, one entry's local header and its
// bytes, stored or deflated. zlib does the inflating (a general zip library brings a crypto
// library into every start of the game for the one file a phone's first start copies).
namespace {
constexpr uint32_t kEndSignature = 0x06054b50, kCentralSignature = 0x02014b50, kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22, kCentralSize = 46, kLocalSize = 30;
constexpr size_t kLongestComment = 0xFFFF;
constexpr uint32_t kTooLarge = 0xFFFFFFFF;  // the mark of a zip64 size or offset

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// `size` bytes at `offset`, or nothing when the file is shorter.
std::optional<std::string> ReadAt(std::ifstream& in, uint64_t offset, size_t size) {
    std::string bytes(size, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

struct Entry {
    uint16_t flags = 0, method = 0;
    uint32_t crc = 0, packedSize = 0, size = 0, localOffset = 0;
};

// The central directory's record of `name`; nothing when the archive has none (or is no zip).
std::optional<Entry> FindEntry(std::ifstream& in, uint64_t fileSize, const std::string& name, bool& readable) {
    readable = false;
    const size_t tailSize = static_cast<size_t>(std::min<uint64_t>(fileSize, kEndSize + kLongestComment));
    const auto tail = ReadAt(in, fileSize - tailSize, tailSize);
    if (!tail || tailSize < kEndSize) return std::nullopt;
    size_t end = tailSize - kEndSize + 1;
    do {
        --end;
    } while (end > 0 && Le(*tail, end, 4) != kEndSignature);
    if (Le(*tail, end, 4) != kEndSignature) return std::nullopt;
    const uint32_t directorySize = Le(*tail, end + 12, 4), directoryOffset = Le(*tail, end + 16, 4);
    if (static_cast<uint64_t>(directoryOffset) + directorySize > fileSize) return std::nullopt;
    const auto directory = ReadAt(in, directoryOffset, directorySize);
    if (!directory) return std::nullopt;
    readable = true;
    for (size_t at = 0; at + kCentralSize <= directory->size() && Le(*directory, at, 4) == kCentralSignature;) {
        const size_t nameLength = Le(*directory, at + 28, 2);
        const size_t next = at + kCentralSize + nameLength + Le(*directory, at + 30, 2) + Le(*directory, at + 32, 2);
        if (at + kCentralSize + nameLength > directory->size()) break;
        if (directory->compare(at + kCentralSize, nameLength, name) == 0 && nameLength == name.size()) {
            return Entry{static_cast<uint16_t>(Le(*directory, at + 8, 2)), static_cast<uint16_t>(Le(*directory, at + 10, 2)),
                         Le(*directory, at + 16, 4), Le(*directory, at + 20, 4), Le(*directory, at + 24, 4),
                         Le(*directory, at + 42, 4)};
        }
        at = next;
    }
    return std::nullopt;
}

std::optional<std::string> Inflate(const std::string& packed, size_t size) {
    std::string bytes(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;  // raw deflate, as zip keeps it
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_out = static_cast<uInt>(bytes.size());
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return bytes;
}
}  // namespace

std::optional<std::string> PackageArchive::ReadEntry(const std::string& archivePath, const std::string& entry,
                                                     std::string& error) {
    std::ifstream in(archivePath, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "Cannot open the package " + archivePath;
        return std::nullopt;
    }
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    bool readable = false;
    const auto found = FindEntry(in, fileSize, entry, readable);
    if (!readable) {
        error = "Cannot open the package " + archivePath;
        return std::nullopt;
    }
    if (!found) {
        error = "The package has no " + entry;
        return std::nullopt;
    }
    const Entry& e = *found;
    const bool encrypted = (e.flags & 1u) != 0;
    const bool knownMethod = e.method == 0 || e.method == Z_DEFLATED;
    if (encrypted || !knownMethod || e.packedSize == kTooLarge || e.size == kTooLarge || e.localOffset == kTooLarge) {
        error = "Cannot open " + entry + " in the package";
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    const auto local = ReadAt(in, e.localOffset, kLocalSize);
    if (local && Le(*local, 0, 4) == kLocalSignature) {
        const uint64_t start = uint64_t{e.localOffset} + kLocalSize + Le(*local, 26, 2) + Le(*local, 28, 2);
        if (start + e.packedSize <= fileSize) bytes = ReadAt(in, start, e.packedSize);
    }
    if (bytes && e.method == Z_DEFLATED) bytes = Inflate(*bytes, e.size);
    // A short, broken or altered entry is refused whole: the reader never hands out part of one.
    if (!bytes || bytes->size() != e.size ||
        crc32(0L, reinterpret_cast<const Bytef*>(bytes->data()), static_cast<uInt>(bytes->size())) != e.crc) {
        error = "Reading " + entry + " from the package failed";
        return std::nullopt;
    }
    return bytes;
}
#endif
