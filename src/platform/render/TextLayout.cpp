/*
 * Turns a UTF-8 string into glyph quads ready to draw. Bytes become code points, code points are
 * gathered into lines, and each line is measured and walked with a pen. Breaking and alignment
 * both measure with the font's advances, so they agree on a line's width. Nothing is kept between
 * calls.
 */
#include "platform/render/TextLayout.hpp"

#include <cmath>

namespace {
using Line = std::vector<unsigned>;

float Width(const FontAtlas& font, const Line& line) {
    float w = 0;
    for (unsigned c : line) w += font.Advance(c);
    return w;
}

// Greedy breaking: words move to the next line when they would pass the right edge.
std::vector<Line> BreakLines(const FontAtlas& font, const std::vector<unsigned>& text, float maxWidth) {
    std::vector<Line> lines(1);
    Line word;
    float lineWidth = 0;  // of lines.back(), kept as it grows: a long text costs no second pass per word
    // A word carries its closing space, which counts towards the fit: at maxWidth 50, a line of 40
    // sends an 8 wide word with a 4 wide space down. On an empty line a word is placed whole,
    // however wide.
    auto placeWord = [&] {
        Line& cur = lines.back();
        const float wordWidth = Width(font, word);
        if (!cur.empty() && lineWidth + wordWidth > maxWidth) {
            while (!cur.empty() && cur.back() == ' ') cur.pop_back();
            // May move the lines in memory and leave cur dangling, hence lines.back() afresh
            // below.
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        lineWidth += wordWidth;
        word.clear();
    };
    for (unsigned c : text) {
        if (c == '\n') {
            placeWord();
            lines.emplace_back();
            lineWidth = 0;
        } else if (c == ' ') {
            word.push_back(c);
            placeWord();
        } else {
            word.push_back(c);
        }
    }
    placeWord();
    return lines;
}
}  // namespace

std::vector<unsigned> TextLayout::Decode(const std::string& s, size_t most) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size() && out.size() < most;) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        unsigned cp = extra == 0 ? b : b & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        out.push_back(ok ? cp : '?');
        // A broken sequence skips one byte only, so C3 41 reads as '?' and then 'A'.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::vector<PlacedGlyph> TextLayout::Place(const FontAtlas& font, const std::string& utf8, const Rect& rect,
                                           TextAnchor alignment, bool outlined) {
    const std::vector<Line> lines = BreakLines(font, Decode(utf8, kMostShown), rect.width);
    // Relies on the anchors being numbered row by row from the upper left: 5 is column 2, row 1.
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    const float lineHeight = std::round(font.lineHeight());
    // BreakLines returns at least one line, so the unsigned size() - 1 cannot wrap.
    const float block = font.ascent() + font.descent() + lineHeight * static_cast<float>(lines.size() - 1);
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + block * 0.5f;
    if (row == 2) top = rect.yMin() + block;
    std::vector<PlacedGlyph> out;
    float baseline = std::round(top - font.ascent());
    for (const Line& line : lines) {
        const float w = Width(font, line);
        float pen = rect.xMin();
        if (column == 1) pen = rect.center().x - w * 0.5f;
        if (column == 2) pen = rect.xMax() - w;
        for (unsigned c : line) {
            GlyphQuad q;
            float advance = 0;
            if (font.Glyph(c, q, advance, outlined))
                out.push_back({Rect{std::round(pen) + q.x0, baseline + q.y0, q.x1 - q.x0, q.y1 - q.y0}, q.u0, q.v0, q.u1, q.v1});
            // The pen keeps its fraction and only the drawn position is rounded, so rounding
            // errors don't add up along the line.
            pen += advance;
        }
        baseline -= lineHeight;
    }
    return out;
}
