/*
 * Writes a character kind to a flat run of bytes and reads it back, checking as it goes. Encode
 * and Decode must name the same fields in the same order, because nothing in the bytes says which
 * field comes next. Lists carry their count in front, and values are copied as they lie in memory,
 * so a change to Bone or to the skin's vertex layout makes older files unreadable.
 */
#include "platform/render/CharacterKindFile.hpp"

#include <cstring>
#include <fmt/format.h>
#include <type_traits>

#include "platform/app/Application.hpp"

namespace {
// Change this whenever the layout changes, so Decode turns old files away and the pass builds the
// skin anew.
constexpr char kMagic[8] = {'Q', 'M', 'S', 'K', 'I', 'N', '0', '1'};

class Writer {
public:
    template <typename T>
    void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    template <typename T>
    void List(const std::vector<T>& v) {
        Put(static_cast<uint32_t>(v.size()));
        for (const T& x : v) Put(x);
    }
    std::string out;
};

// Keeps a reference to the bytes, so the string must outlive the reader. A failed read leaves the
// position where it was.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    template <typename T>
    bool Get(T& v) {
        if (at_ + sizeof v > bytes_.size()) return false;
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    template <typename T>
    bool List(std::vector<T>& v) {
        uint32_t n = 0;
        // The count is checked against the bytes left before any memory is taken: 40 bytes left
        // hold at most two 16-byte entries, so a count of 3 fails. Dividing avoids the overflow
        // that multiplying the count could bring.
        if (!Get(n) || n > (bytes_.size() - at_) / sizeof(T)) return false;
        v.resize(n);
        for (T& x : v)
            if (!Get(x)) return false;
        return true;
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

void PutMesh(Writer& w, const SkinMesh& m) {
    w.List(m.vertices);
    w.List(m.indices);
}

bool GetMesh(Reader& r, SkinMesh& m) {
    if (!r.List(m.vertices) || !r.List(m.indices)) return false;
    // An index past the vertices would make the draw read outside its buffer.
    for (uint16_t i : m.indices)
        if (i >= m.vertices.size()) return false;
    return true;
}
}  // namespace

std::string CharacterKindFile::PathOf(uint64_t key) {
    return fmt::format("{}/skins/{:016x}.skin", Application::assetsPath(), key);
}

std::string CharacterKindFile::Encode(const CharacterKind& kind) {
    Writer w;
    w.Put(kMagic);
    w.List(kind.bones);
    w.Put(static_cast<uint32_t>(kind.palettes.size()));
    for (const auto& palette : kind.palettes) w.List(palette);
    w.List(kind.lean);
    PutMesh(w, kind.fine);
    PutMesh(w, kind.coarse);
    return std::move(w.out);
}

std::optional<CharacterKind> CharacterKindFile::Decode(const std::string& bytes) {
    Reader r(bytes);
    char magic[8];
    CharacterKind kind;
    uint32_t variants = 0;
    // At least one palette is required, since the pass picks one for every character it poses.
    if (!r.Get(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !r.List(kind.bones) || !r.Get(variants) ||
        variants == 0 || variants > 32 || kind.bones.size() > CharacterKind::kBones)
        return std::nullopt;
    kind.palettes.resize(variants);
    for (auto& palette : kind.palettes)
        if (!r.List(palette) || palette.size() > CharacterKind::kPalette) return std::nullopt;
    // Bytes left over count as a fault too, as they mean the layout was not the one expected.
    if (!r.List(kind.lean) || !GetMesh(r, kind.fine) || !GetMesh(r, kind.coarse) || !r.done()) return std::nullopt;
    // The leans stand one per body node, so their count is the bound for a joint's node.
    for (const CharacterKind::Bone& b : kind.bones)
        if (b.node < 0 || static_cast<size_t>(b.node) >= kind.lean.size()) return std::nullopt;
    return kind;
}
