#include "platform/render/FontAtlas.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
constexpr float kOutlineStrength = 0.9f;  // how dark one shifted copy of the letters makes the outline

// The outline of the letters in `cover` (w by h) round one glyph's box grown by `o`: the union of
// eight copies of the letters shifted `o` pixels to the sides and corners, as if each were laid
// under the letters one after the other.
void Outline(const std::vector<uint8_t>& cover, int w, int h, int o, int x0, int y0, int x1, int y1,
             std::vector<uint8_t>& outline) {
    for (int y = std::max(0, y0 - o); y < std::min(h, y1 + o); ++y)
        for (int x = std::max(0, x0 - o); x < std::min(w, x1 + o); ++x) {
            float clear = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = x + dx * o, sy = y + dy * o;
                    if ((dx == 0 && dy == 0) || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    clear *= 1.0f - kOutlineStrength * static_cast<float>(cover[static_cast<size_t>(sy) * w + sx]) / 255.0f;
                }
            outline[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::lround((1.0f - clear) * 255.0f));
        }
}
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::string& ttf, int pixelHeight) {
    const auto* data = reinterpret_cast<const unsigned char*>(ttf.data());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) return nullptr;
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->pixelHeight_ = pixelHeight;
    // The outline grows with the letters; glyphs lie far enough apart for theirs not to touch.
    const int o = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / 18.0f)));
    atlas->outline_ = o;
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    atlas->ascent_ = static_cast<float>(asc) * scale;
    atlas->descent_ = static_cast<float>(-desc) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;

    // Grow the sheet until every glyph fits.
    std::vector<stbtt_packedchar> ascii(kAsciiCount), latin(kLatinCount);
    std::vector<uint8_t> pixels;
    int w = 256, h = 256;
    for (;;) {
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        stbtt_pack_context pc;
        // Packed from (o, o) on, with 2o + 1 pixels between glyphs, so every outline fits.
        if (!stbtt_PackBegin(&pc, pixels.data() + static_cast<size_t>(o) * w + o, w - o, h - o, w, 2 * o + 1, nullptr))
            return nullptr;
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
        if (w >= 4096 && h >= 4096) return nullptr;
        (w <= h ? w : h) *= 2;
    }
    std::vector<uint8_t> outline(pixels.size(), 0);
    auto copy = [&](const std::vector<stbtt_packedchar>& from, std::vector<Packed>& to) {
        for (const stbtt_packedchar& c : from) {
            const auto at = [&](unsigned short v) { return static_cast<unsigned short>(v + o); };
            to.push_back({at(c.x0), at(c.y0), at(c.x1), at(c.y1), c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
            if (c.x1 > c.x0 && c.y1 > c.y0) Outline(pixels, w, h, o, c.x0 + o, c.y0 + o, c.x1 + o, c.y1 + o, outline);
        }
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
    std::vector<uint8_t> sheet(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) {
        sheet[2 * i] = pixels[i];
        sheet[2 * i + 1] = outline[i];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, sheet.data());
    SetSampling();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return atlas;
}

void FontAtlas::SetSampling() {
    // Glyphs lie on whole pixels, one texel to one pixel: the nearest texel is the exact one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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

bool FontAtlas::Glyph(unsigned cp, GlyphQuad& q, float& advance, bool outlined) const {
    const Packed* p = Find(cp);
    if (!p) p = Find('?');
    advance = p->xadvance;
    if (p->x1 <= p->x0 || p->y1 <= p->y0) return false;  // a space: nothing to draw
    const float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
    // Whole pixels from the pen keep the atlas texels one to one with the screen.
    const float x0 = std::floor(p->xoff + 0.5f), y0 = std::floor(p->yoff + 0.5f);
    q.x0 = x0;
    q.x1 = x0 + static_cast<float>(p->x1 - p->x0);
    // The atlas counts down from the top; the screen counts up.
    q.y1 = -y0;
    q.y0 = -y0 - static_cast<float>(p->y1 - p->y0);
    q.u0 = static_cast<float>(p->x0) * iw;
    q.u1 = static_cast<float>(p->x1) * iw;
    q.v0 = static_cast<float>(p->y1) * ih;
    q.v1 = static_cast<float>(p->y0) * ih;
    if (outlined) {
        const float o = static_cast<float>(outline_);
        q.x0 -= o;
        q.x1 += o;
        q.y0 -= o;
        q.y1 += o;
        q.u0 -= o * iw;
        q.u1 += o * iw;
        q.v0 += o * ih;
        q.v1 -= o * ih;
    }
    return true;
}
