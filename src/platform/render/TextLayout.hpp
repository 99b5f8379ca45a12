#pragma once
// Lays a text out in a rectangle: lines broken at spaces to fit its width (and at '\n'),
// placed by the label's alignment, on whole pixels.
#include <string>
#include <vector>

#include "platform/input/Rect.hpp"
#include "platform/render/FontAtlas.hpp"
#include "platform/ui/Text.hpp"

// A glyph placed on the screen (pixels, origin bottom left) with its atlas coordinates.
struct PlacedGlyph {
    Rect screen;
    float u0, v0, u1, v1;
};

class TextLayout {
public:
    // More characters than the smallest letters fill a whole screen with: a text from outside (an
    // advert's headline, a name in a save) is laid out no further.
    static constexpr size_t kMostShown = 4000;

    // `outlined` gives each glyph's quad room for its outline. Only the first kMostShown
    // characters are placed.
    static std::vector<PlacedGlyph> Place(const FontAtlas& font, const std::string& utf8, const Rect& rect,
                                          TextAnchor alignment, bool outlined = false);
    // The code points of a UTF-8 text (a broken byte reads as '?'), the first `most` of them.
    static std::vector<unsigned> Decode(const std::string& utf8, size_t most);
};
