#include "platform/render/UiPass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/ScreenTint.hpp"
#include "platform/render/Shaders.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace {
constexpr float kEdge = 1.0f;      // pixels of room round each shape for its smooth edge
constexpr float kNoCut = -1e6f;    // a triangle cut that never cuts
constexpr float kRingMiddle = 0.85f, kRingHalfThickness = 0.1f;  // shares of the radius
constexpr float kShadowReach = 0.6f;  // share of the shadow's size it reaches past the shape
constexpr float kSqrt2 = 1.41421356f;
constexpr float kCos22 = 0.92387953f;  // an octagon's inner radius over its outer
const Color kClear{0, 0, 0, 0};
const Color kTextOutline{0.05f, 0.06f, 0.08f, 1};

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

bool UiPass::Init(bool gles, std::string& error) {
    static_assert(sizeof(Vertex) == sizeof(float) * 28, "the vertex is seven packed vec4s");
    program_ = ShaderProgram::Build(shaders::kUiVertex, shaders::kUiFragment, gles, error);
    if (!program_.valid()) return false;
    vao_ = MakeVertexArray();
    buffer_ = MakeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    const size_t offsets[] = {offsetof(Vertex, x),      offsetof(Vertex, fill), offsetof(Vertex, rim),
                              offsetof(Vertex, shadow), offsetof(Vertex, box),  offsetof(Vertex, cut),
                              offsetof(Vertex, soft)};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsets[i]));
    }
    corners_ = MakeBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, corners_.get());
    glBindVertexArray(0);
    blank_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, blank_.get());
    const unsigned char none[2] = {0, 0};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, 1, 1, 0, GL_RG, GL_UNSIGNED_BYTE, none);
    FontAtlas::SetSampling();
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

Color UiPass::Wash::operator()(const Color& c) const {
    return {c.r * keep + add.r, c.g * keep + add.g, c.b * keep + add.b, c.a};
}

UiPass::Wash UiPass::Wash::Under(const Color& sheet) const {
    const float a = sheet.a;
    return {keep * (1 - a), {keep * a * sheet.r + add.r, keep * a * sheet.g + add.g, keep * a * sheet.b + add.b, 0}};
}

std::vector<UiPass::Wash> UiPass::Washes(std::span<const UiDrawItem> items, int width, int height, size_t& clear) {
    // The last opaque sheet hides everything before it and becomes a clear.
    clear = items.size();
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].color.a >= 1 && SheetOverScreen(items[i], width, height)) {
            clear = i;
            break;
        }
    }
    std::vector<Wash> washes(items.size());
    if (clear == items.size()) return washes;
    // Over a clear every blend is a weighted sum that adds up to one, so a see-through sheet's
    // blend can move into the colours under it: the same picture without its screenful of pixels.
    Wash wash;
    for (size_t i = items.size(); i-- > clear;) {
        washes[i] = wash;
        if (i > clear && SheetOverScreen(items[i], width, height)) wash = wash.Under(items[i].color);
    }
    return washes;
}

void UiPass::Draw(std::span<const UiDrawItem> items, int width, int height) {
    if (items.empty()) return;
    size_t clear = 0;
    const std::vector<Wash> washes = Washes(items, width, height, clear);
    size_t first = 0;
    if (clear < items.size()) {
        // An opaque plain backdrop over the whole screen (the menus' sky) is a clear, far cheaper
        // than blending a full screen of pixels.
        const Color sky = washes[clear](items[clear].color);
        GLint view[4] = {};
        glGetIntegerv(GL_VIEWPORT, view);
        glEnable(GL_SCISSOR_TEST);
        glScissor(view[0], view[1], view[2], view[3]);
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        first = clear + 1;
    }
    BeginDrawing(width, height);
    for (size_t i = first; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        if (item.color.a <= 0) continue;
        if (clear < items.size() && SheetOverScreen(item, width, height)) continue;  // washed into what it covers
        wash_ = washes[i];
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) AddImage(*image, item);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic)) AddText(*text, item);
    }
    wash_ = {};
    EndDrawing();
}

void UiPass::DrawNotice(const std::string& line, float flash, int width, int height) {
    BeginDrawing(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Shape box;
    if (flash > 0) {
        box.centre = {w * 0.5f, h * 0.5f};
        box.half = {w * 0.5f, h * 0.5f};
        box.fill = Color{1, 1, 1, 0.7f * flash};
        AddShape(box);
    }
    const int px = std::max(14, height / 32);
    if (const FontAtlas* font = fonts_.At(px); font && !line.empty()) {
        const float strip = static_cast<float>(px) * 1.8f;
        box.centre = {w * 0.5f, strip * 0.5f};
        box.half = {w * 0.5f, strip * 0.5f};
        box.fill = Color{0.05f, 0.06f, 0.08f, 0.8f};
        AddShape(box);
        UseTexture(font->texture());
        const Rect room{static_cast<float>(px), 0, w - 2.0f * static_cast<float>(px), strip};
        for (const PlacedGlyph& g : TextLayout::Place(*font, line, room, TextAnchor::MiddleLeft))
            AddGlyph(g, Color{1, 1, 1, 1}, kClear);
    }
    EndDrawing();
}

void UiPass::BeginDrawing(int width, int height) {
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shader gives premultiplied colour
    wash_ = {};
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    boundTexture_ = blank_.get();
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    vertices_.clear();
}

// The pending vertices must be drawn while blending is still on and the depth test still off.
void UiPass::EndDrawing() {
    Flush();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void UiPass::AddImage(const Image& image, const UiDrawItem& item) {
    const Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const float ppu = item.pixelsPerUnit;
    float unitX = r.width * 0.5f, unitY = r.height * 0.5f;
    if (!UiShapes::FillsRect(image.shape)) unitX = unitY = std::min(unitX, unitY);  // icons stay square
    const float radius = image.shape == ImageShape::Rounded ? image.cornerRadius * ppu : 0.0f;
    for (const UiPiece& piece : UiShapes::Pieces(image.shape)) {
        Shape s;
        s.kind = piece.kind;
        s.centre = r.center() + piece.centre * Vector2{unitX, unitY};
        s.half = piece.half * Vector2{unitX, unitY};
        s.degrees = piece.degrees;
        s.radius = piece.kind == UiPieceKind::Box && piece.radius > 0 ? piece.radius * unitX : radius;
        s.fill = item.color;
        s.fill.a *= piece.alpha;
        if (piece.fade > 0) {
            // A glow is all soft edge: its light fades from the middle out to its rim.
            s.shadow = s.fill;
            s.fill.a = 0;
            s.shadowLength = piece.fade * std::min(s.half.x, s.half.y);
        }
        if (image.hasFrame()) {
            const Color shadow = Multiply(image.shadowColor, item.tint);
            if (shadow.a > 0) {
                const float size = std::max(0.0f, image.shadowSize) * ppu;
                s.shadow = shadow;
                s.shadowOffset = image.shadowOffset * ppu;
                s.shadowEnd = kShadowReach * size;
                s.shadowLength = std::max(1.0f, size);
            }
            const Color outline = Multiply(image.outlineColor, item.tint);
            if (outline.a > 0 && image.outlineWidth > 0) {
                s.rim = outline;
                s.rimWidth = image.outlineWidth * ppu;
            }
        }
        AddShape(s);
    }
}

void UiPass::AddText(const Text& text, const UiDrawItem& item) {
    if (text.text.empty()) return;
    const int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelsPerUnit));
    const FontAtlas* font = fonts_.At(px);
    if (!font) return;
    UseTexture(font->texture());
    // The dark outline keeps white letters readable on the world.
    Color rim = kClear;
    if (text.outline) rim = {kTextOutline.r, kTextOutline.g, kTextOutline.b, item.color.a};
    for (const PlacedGlyph& g : TextLayout::Place(*font, text.text, item.rect, text.alignment, text.outline))
        AddGlyph(g, item.color, rim);
}

void UiPass::AddShape(const Shape& s) {
    const float hx = s.half.x, hy = s.half.y;
    if (hx <= 0 || hy <= 0) return;
    if (s.fill.a <= 0 && s.rim.a <= 0 && s.shadow.a <= 0) return;  // nothing shows
    // The shader draws a rounded box, maybe cut by a triangle's sides or hollowed into a ring, in
    // the piece's own space: an ellipse is squeezed into a circle there and a triangle pointing
    // right is mirrored to point up.
    Vector2 squeeze{1, 1};
    bool mirrored = false;
    float box[4] = {hx, hy, std::min(s.radius, std::min(hx, hy)), s.rim.a > 0 ? s.rimWidth : 0.0f};
    float cut[4] = {0, 0, kNoCut, 0};
    switch (s.kind) {
        case UiPieceKind::Box: break;
        case UiPieceKind::Ellipse:
        case UiPieceKind::Ring: {
            const float k = std::min(hx, hy);
            squeeze = {k / hx, k / hy};
            const float round = s.kind == UiPieceKind::Ring ? kRingMiddle * k : k;
            box[0] = box[1] = box[2] = round;
            if (s.kind == UiPieceKind::Ring) cut[3] = kRingHalfThickness * k;
            break;
        }
        case UiPieceKind::TriangleRight:
        case UiPieceKind::TriangleUp: {
            mirrored = s.kind == UiPieceKind::TriangleRight;
            const float w = mirrored ? hy : hx, h = mirrored ? hx : hy;
            // Its base is the box's bottom; each slanted side runs from a bottom corner to the apex.
            const float length = std::sqrt(4 * h * h + w * w);
            box[0] = w;
            box[1] = h;
            box[2] = 0;
            cut[0] = 2 * h / length;
            cut[1] = w / length;
            cut[2] = -w * h / length;
            break;
        }
    }
    const float a = glm::radians(s.degrees), ca = std::cos(a), sa = std::sin(a);
    auto own = [&](Vector2 p) {
        p *= squeeze;
        return mirrored ? Vector2{p.y, p.x} : p;
    };
    // The shadow's offset turned back into the piece's frame.
    const Vector2 offset = own({s.shadowOffset.x * ca + s.shadowOffset.y * sa, -s.shadowOffset.x * sa + s.shadowOffset.y * ca});
    const float soft[4] = {offset.x, offset.y, s.shadowEnd, 1.0f / std::max(s.shadowLength, 1e-3f)};
    // Room past the shape for its outline and shadow, in the piece's own pixels.
    Vector2 reach{box[3], box[3]};
    if (s.shadow.a > 0) reach = glm::max(reach, glm::abs(offset) + Vector2{s.shadowEnd, s.shadowEnd});
    if (mirrored) reach = {reach.y, reach.x};
    float qx = hx + reach.x / squeeze.x + kEdge, qy = hy + reach.y / squeeze.y + kEdge;
    // An octagon round a disc or a ring and all it casts leaves the quad's empty corners undrawn.
    const bool round = s.kind == UiPieceKind::Ellipse || s.kind == UiPieceKind::Ring;
    const float r = box[0] + cut[3] + std::max(box[3], s.shadow.a > 0 ? glm::length(offset) + s.shadowEnd : 0.0f) + kEdge;
    const float rx = r / squeeze.x, ry = r / squeeze.y;
    if (round) {
        qx = rx;
        qy = ry;
    }
    // Nothing of it on the screen: no quad to set up.
    const Vector2 extent{std::abs(qx * ca) + std::abs(qy * sa), std::abs(qx * sa) + std::abs(qy * ca)};
    if (s.centre.x + extent.x < 0 || s.centre.y + extent.y < 0 || s.centre.x - extent.x > width_ ||
        s.centre.y - extent.y > height_)
        return;
    const Color fill = wash_(s.fill), rim = wash_(s.rim), shadow = wash_(s.shadow);
    auto corner = [&](float x, float y) {
        const Vector2 p = s.centre + Vector2{x * ca - y * sa, x * sa + y * ca};
        const Vector2 l = own({x, y});
        return Vertex{p.x, p.y, l.x, l.y, fill, rim, shadow, {box[0], box[1], box[2], box[3]},
                      {cut[0], cut[1], cut[2], cut[3]}, {soft[0], soft[1], soft[2], soft[3]}};
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        AddQuad(corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1));
    };
    if (!round) {
        quad(-qx, -qy, qx, qy);
        return;
    }
    // A ring's middle is empty (its solid shadow would show there): an octagon inside the hole,
    // past the outline's inner reach, stays undrawn.
    const float hole = s.kind == UiPieceKind::Ring && s.shadow.a <= 0 ? (box[0] - cut[3] - box[3] - kEdge) * kCos22 : 0.0f;
    if (hole <= 0) {
        const float ax = rx * (kSqrt2 - 1), ay = ry * (kSqrt2 - 1);
        AddQuad(corner(-rx, -ay), corner(rx, -ay), corner(rx, ay), corner(-rx, ay));
        AddQuad(corner(-rx, ay), corner(rx, ay), corner(ax, ry), corner(-ax, ry));
        AddQuad(corner(-ax, -ry), corner(ax, -ry), corner(rx, -ay), corner(-rx, -ay));
        return;
    }
    // Eight bands between the octagons, counter-clockwise from the right.
    constexpr float t = kSqrt2 - 1;
    const Vector2 around[8] = {{1, -t}, {1, t}, {t, 1}, {-t, 1}, {-1, t}, {-1, -t}, {-t, -1}, {t, -1}};
    const float ix = hole / squeeze.x, iy = hole / squeeze.y;
    for (int i = 0; i < 8; ++i) {
        const Vector2 a = around[i], b = around[(i + 1) % 8];
        AddQuad(corner(a.x * rx, a.y * ry), corner(b.x * rx, b.y * ry), corner(b.x * ix, b.y * iy),
                corner(a.x * ix, a.y * iy));
    }
}

void UiPass::AddGlyph(const PlacedGlyph& g, const Color& letters, const Color& outline) {
    const Rect& s = g.screen;
    const Color fill = wash_(letters), rim = wash_(outline);
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{x, y, u, v, fill, rim, kClear, {-1, -1, 0, 0}, {0, 0, kNoCut, 0}, {0, 0, 0, 1}};
    };
    const Vertex a = corner(s.xMin(), s.yMin(), g.u0, g.v0), b = corner(s.xMax(), s.yMin(), g.u1, g.v0);
    const Vertex d = corner(s.xMax(), s.yMax(), g.u1, g.v1), e = corner(s.xMin(), s.yMax(), g.u0, g.v1);
    AddQuad(a, b, d, e);
}

void UiPass::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices_.insert(vertices_.end(), {a, b, c, d});
}

// Shapes do not sample the atlas and never call this, so shapes between two texts of the same font
// stay in one batch.
void UiPass::UseTexture(GLuint texture) {
    if (texture == boundTexture_) return;
    // Shapes drawn so far used the previous atlas (or none); draw them before switching.
    Flush();
    boundTexture_ = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void UiPass::Flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vao_.get());
    const size_t quads = vertices_.size() / 4;
    if (quads > cornerQuads_) {
        // The element buffer is the vertex array's own, so it stays bound with it.
        cornerQuads_ = std::max(quads, 2 * cornerQuads_);
        std::vector<GLuint> order;
        order.reserve(cornerQuads_ * 6);
        for (GLuint q = 0; q < cornerQuads_; ++q)
            for (const GLuint k : {0u, 1u, 2u, 0u, 2u, 3u}) order.push_back(4 * q + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(GLuint)), order.data(),
                     GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    vertices_.clear();
}
