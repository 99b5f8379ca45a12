/*
 * Packs two ranges of glyphs from a TrueType font into one texture and answers where each glyph
 * lies. Bake does all the stb_truetype work, enlarging the sheet until both ranges fit, then
 * copies the metrics into the atlas and uploads the pixels. Advance and Glyph afterwards read only
 * those stored metrics through Find, so they need neither the font bytes nor GL.
 */
#include "platform/render/FontAtlas.hpp"

#include <stb_truetype.h>

#include <cmath>
#include <cstdint>

namespace {
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::string& ttf, int pixelHeight) {
    const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return nullptr;
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->pixelHeight_ = pixelHeight;
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    atlas->ascent_ = static_cast<float>(asc) * scale;
    // The font gives its descent as a negative number below the baseline; the atlas stores it as a
    // positive distance.
    atlas->descent_ = static_cast<float>(-desc) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;

    // Grow the sheet until every glyph fits.
    std::vector<stbtt_packedchar> ascii(kAsciiCount), latin(kLatinCount);
    std::vector<uint8_t> pixels;
    int w = 256, h = 256;
    for (;;) {
        // Also wipes the glyphs a failed, smaller attempt left behind.
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows; the one pixel of padding keeps linear filtering from
        // mixing neighbouring glyphs.
        if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 1, nullptr)) return nullptr;
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = static_cast<float>(pixelHeight);
        ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
        ranges[0].num_chars = kAsciiCount;
        ranges[0].chardata_for_range = ascii.data();
        ranges[1] = ranges[0];
        ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
        ranges[1].num_chars = kLatinCount;
        ranges[1].chardata_for_range = latin.data();
        const int ok = stbtt_PackFontRanges(&pc, data, 0, ranges, 2);
        stbtt_PackEnd(&pc);
        if (ok) break;
        // The smaller side doubles, width first on a tie: 256x256, 512x256, 512x512, and so on.
        // Failing at 4096x4096 gives up.
        if (w >= 4096 && h >= 4096) return nullptr;
        (w <= h ? w : h) *= 2;
    }
    auto copy = [](const std::vector<stbtt_packedchar>& from, std::vector<Packed>& to) {
        for (const stbtt_packedchar& c : from)
            to.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
    };
    copy(ascii, atlas->ascii_);
    copy(latin, atlas->latin1_);
    atlas->width_ = w;
    atlas->height_ = h;

    // Baking happens in the middle of a UI pass: leave that pass's texture bound afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    atlas->texture_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, atlas->texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return atlas;
}

// 'A' (65) is entry 33 of ascii_ and 233 is entry 73 of latin1_; 127 to 159 and everything above
// 255 give nullptr.
const FontAtlas::Packed* FontAtlas::Find(unsigned cp) const {
    if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount) return &ascii_[cp - kAsciiFirst];
    if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount) return &latin1_[cp - kLatinFirst];
    return nullptr;
}

float FontAtlas::Advance(unsigned cp) const {
    const Packed* p = Find(cp);
    // '?' is 63, inside the ASCII range, so this second lookup succeeds on a baked atlas.
    if (!p) p = Find('?');
    return p->xadvance;
}

bool FontAtlas::Glyph(unsigned cp, GlyphQuad& q, float& advance) const {
    const Packed* p = Find(cp);
    if (!p) p = Find('?');
    // Set before the early return, so a space still moves the pen while `q` stays untouched.
    advance = p->xadvance;
    if (p->x1 <= p->x0 || p->y1 <= p->y0) return false;  // a space: nothing to draw
    const float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
    // Whole pixels from the pen keep the atlas texels one to one with the screen.
    const float x0 = std::floor(p->xoff + 0.5f), y0 = std::floor(p->yoff + 0.5f);
    q.x0 = x0;
    q.x1 = x0 + static_cast<float>(p->x1 - p->x0);
    // The atlas counts down from the top; the screen counts up.
    q.y1 = -y0;
    // With yoff -9.3 and a glyph 12 rows tall, y0 rounds to -9, so the quad runs from 3 below the
    // baseline to 9 above it.
    q.y0 = -y0 - static_cast<float>(p->y1 - p->y0);
    q.u0 = static_cast<float>(p->x0) * iw;
    q.u1 = static_cast<float>(p->x1) * iw;
    // v0 goes with the quad's lower edge, hence the glyph's bottom row y1.
    q.v0 = static_cast<float>(p->y1) * ih;
    q.v1 = static_cast<float>(p->y0) * ih;
    return true;
}
