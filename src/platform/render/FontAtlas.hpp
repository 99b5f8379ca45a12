#pragma once
// One font baked at one pixel size into a two-channel texture: printable ASCII and Latin-1, each
// glyph on whole pixels so small text stays crisp. Red holds the letters, green their dark
// outline (the letters widened by a few pixels all round), so an outlined text is one quad a glyph.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlHandle.hpp"

// Where one glyph lies: on the screen relative to the pen (pixels, y up) and in the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels from the pen on the baseline
    float u0, v0, u1, v1;  // atlas coordinates
};

class FontAtlas {
public:
    // Bakes `ttf` (the font file's bytes) at `pixelHeight`; nullptr when the font cannot be read.
    static std::unique_ptr<FontAtlas> Bake(const std::string& ttf, int pixelHeight);

    // The glyph of a code point (a box for ones the atlas lacks) and how far the pen then moves;
    // `outlined` widens the quad by the outline on every side.
    bool Glyph(unsigned codepoint, GlyphQuad& quad, float& advance, bool outlined = false) const;
    float Advance(unsigned codepoint) const;
    // Distance from the baseline up to the tallest letters and down to the lowest (positive).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    GLuint texture() const { return texture_.get(); }
    int pixelHeight() const { return pixelHeight_; }
    // Sets the bound texture to sample as the atlases do.
    static void SetSampling();
    // Pixels the outline reaches past the letters.
    int outlineWidth() const { return outline_; }

private:
    struct Packed {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    const Packed* Find(unsigned codepoint) const;

    std::vector<Packed> ascii_;   // 32..126
    std::vector<Packed> latin1_;  // 160..255
    int width_ = 0, height_ = 0, pixelHeight_ = 0, outline_ = 1;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    GlTexture texture_;
};
