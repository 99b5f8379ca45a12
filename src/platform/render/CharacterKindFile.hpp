#pragma once
// A kind of character's drawing as the build bakes it into assets/skins, so the game never melts
// a skin while a level loads: the file is named by the kind's key and holds its joints, palettes,
// lean and both skins.
#include <optional>
#include <string>

#include "platform/render/CharacterKind.hpp"

class CharacterKindFile {
public:
    // "assets/skins/<key>.skin" in the assets folder.
    static std::string PathOf(uint64_t key);
    static std::string Encode(const CharacterKind& kind);
    // Nothing when the bytes are not a whole skin file of this version.
    static std::optional<CharacterKind> Decode(const std::string& bytes);
};
