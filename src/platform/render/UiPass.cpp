/*
 * Draws the interface as triangles in pixel space, in painter's order: what is added later covers
 * what came before. A drawing runs from BeginDrawing through the Add methods to EndDrawing;
 * meanwhile vertices_ collects the corners and Flush uploads and draws them. Shapes and glyphs
 * share one program and vertex layout, with the kind stored in each vertex, so only a change of
 * font atlas splits the batch.
 */
#include "platform/render/UiPass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/Shaders.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace {
constexpr float kEdge = 1.0f;  // pixels of room round each shape for its smooth edge

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

bool UiPass::Init(bool gles, std::string& error) {
    program_ = ShaderProgram::Build(shaders::kUiVertex, shaders::kUiFragment, gles, error);
    if (!program_.valid()) return false;
    vao_ = MakeVertexArray();
    buffer_ = MakeBuffer();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // The four attributes read 2, 2, 4 and 4 floats starting at x, lx, r and hx, so Vertex must
    // keep those groups contiguous and in step with the locations in kUiVertex. The buffer has to
    // be bound by now, because each pointer call records the buffer bound at that moment.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, hx)));
    glBindVertexArray(0);
    return true;
}

void UiPass::Draw(const Scene& scene, int width, int height) {
    const std::vector<UiDrawItem> items = UiDrawList::Collect(scene);
    if (items.empty()) return;
    BeginDrawing(width, height);
    for (const UiDrawItem& item : items) {
        // A fully transparent item is skipped whole, including the shadow and outline of an image.
        if (item.color.a <= 0) continue;
        if (auto* image = dynamic_cast<const Image*>(item.graphic)) AddImage(*image, item);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic)) AddText(*text, item);
    }
    EndDrawing();
}

void UiPass::DrawNotice(const std::string& line, float flash, int width, int height) {
    BeginDrawing(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const UiPiece box{UiPieceKind::Box, {0, 0}, {1, 1}};
    // The flash goes in first so that the strip and the text stay readable over it. It needs no
    // font, so it appears even when the line is empty or no atlas is available.
    if (flash > 0) AddPiece(box, {w * 0.5f, h * 0.5f}, w * 0.5f, h * 0.5f, 0, Color{1, 1, 1, 0.7f * flash});
    // Text height follows the window: 1080 rows give 33 pixels, while 320 would give 10 and is
    // raised to 14.
    const int px = std::max(14, height / 32);
    if (const FontAtlas* font = fonts_.At(px); font && !line.empty()) {
        const float strip = static_cast<float>(px) * 1.8f;
        AddPiece(box, {w * 0.5f, strip * 0.5f}, w * 0.5f, strip * 0.5f, 0, Color{0.05f, 0.06f, 0.08f, 0.8f});
        UseTexture(font->texture());
        const Rect room{static_cast<float>(px), 0, w - 2.0f * static_cast<float>(px), strip};
        for (const PlacedGlyph& g : TextLayout::Place(*font, line, room, TextAnchor::MiddleLeft))
            AddQuad(g.screen, g.u0, g.v0, g.u1, g.v1, Color{1, 1, 1, 1});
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
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The remembered texture and the real binding are reset together; if they disagreed,
    // UseTexture could skip a bind that is needed.
    boundTexture_ = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    vertices_.clear();
}

// The pending vertices must be drawn while blending is still on and the depth test still off.
void UiPass::EndDrawing() {
    Flush();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Adds the frame first and then the shape's pieces, so the fill covers the middle of the outline
// and shadow.
void UiPass::AddImage(const Image& image, const UiDrawItem& item) {
    const Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) return;
    float unitX = r.width * 0.5f, unitY = r.height * 0.5f;
    // Pieces are measured in units of half the rectangle. For an icon both units are half the
    // shorter side, so in a 40 by 20 rectangle it gets 10 by 10 and sits in the middle.
    if (!UiShapes::FillsRect(image.shape)) unitX = unitY = std::min(unitX, unitY);  // icons stay square
    const float radius = image.shape == ImageShape::Rounded ? image.cornerRadius * item.pixelsPerUnit : 0.0f;
    if (image.hasFrame()) AddFrame(image, item, radius);
    for (const UiPiece& piece : UiShapes::Pieces(image.shape)) {
        Color c = item.color;
        c.a *= piece.alpha;
        // A box piece with its own radius states it in units, hence the scaling; other pieces take
        // the image's radius, which is already in pixels and is 0 unless the shape is Rounded.
        AddPiece(piece, r.center(), unitX, unitY, piece.kind == UiPieceKind::Box && piece.radius > 0
                                                      ? piece.radius * unitX : radius, c);
    }
}

// Shadow and outline are larger copies of the shape laid under it, so a translucent fill lets them
// show through. Circles get an ellipse; other shapes, icons included, get a box the size of the
// whole rectangle.
void UiPass::AddFrame(const Image& image, const UiDrawItem& item, float radius) {
    const float ppu = item.pixelsPerUnit;
    const UiPieceKind kind = image.shape == ImageShape::Circle ? UiPieceKind::Ellipse : UiPieceKind::Box;
    // The shape grown by `grow` pixels on every side, at `centre`.
    auto grown = [&](const Vector2& centre, float grow, const Color& c) {
        const UiPiece piece{kind, {0, 0}, {1, 1}};
        // Growth can be negative for the inner shadow layers, so sizes stop at 0. A radius of 0
        // stays 0, which keeps square corners sharp.
        AddPiece(piece, centre, std::max(0.0f, item.rect.width * 0.5f + grow),
                 std::max(0.0f, item.rect.height * 0.5f + grow), radius > 0 ? std::max(0.0f, radius + grow) : 0.0f, c);
    };
    const Color shadow = Multiply(image.shadowColor, item.tint);
    if (shadow.a > 0) {
        // Layers growing outwards, each a share of the shadow, fade it softly to nothing.
        constexpr int kLayers = 5;
        const Vector2 centre = item.rect.center() + image.shadowOffset * ppu;
        const float size = std::max(0.0f, image.shadowSize) * ppu;
        Color layer = shadow;
        // Chosen so that five stacked layers add up to the shadow's own alpha: for 0.5 each layer
        // gets 1 - 0.5^(1/5), about 0.13, and 1 - 0.87^5 is 0.5 again.
        layer.a = 1.0f - std::pow(1.0f - shadow.a, 1.0f / kLayers);
        // For a size of 10 pixels the layers grow by 5, 3, 1, -1 and -3, so the fade is centred on
        // the shape's edge.
        for (int k = kLayers; k >= 1; --k)
            grown(centre, size * (static_cast<float>(k) / kLayers - 0.5f), layer);
    }
    const Color outline = Multiply(image.outlineColor, item.tint);
    if (outline.a > 0 && image.outlineWidth > 0) grown(item.rect.center(), image.outlineWidth * ppu, outline);
}

// Turns one piece into a rotated quad. Only the screen position is rotated; the local coordinates
// keep the piece's own axes, so the shader can measure distances as if it stood upright.
void UiPass::AddPiece(const UiPiece& piece, const Vector2& rectCentre, float unitX, float unitY, float radius,
                      const Color& c) {
    const Vector2 centre = rectCentre + piece.centre * Vector2{unitX, unitY};
    const float hx = piece.half.x * unitX, hy = piece.half.y * unitY;
    const float a = glm::radians(piece.degrees), ca = std::cos(a), sa = std::sin(a);
    // The quad is a little larger than the shape, or the outer half of its soft edge would be cut
    // off. The true half sizes still go to the shader, so the shape itself does not grow.
    const Vector2 local[4] = {{-hx - kEdge, -hy - kEdge}, {hx + kEdge, -hy - kEdge},
                              {hx + kEdge, hy + kEdge}, {-hx - kEdge, hy + kEdge}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = centre + Vector2{local[i].x * ca - local[i].y * sa, local[i].x * sa + local[i].y * ca};
        // The enum's number is what the shader compares against, so UiPieceKind must keep the
        // numbering listed above kUiFragment.
        v[i] = {p.x, p.y, local[i].x, local[i].y, c.r, c.g, c.b, c.a, hx, hy, radius,
                static_cast<float>(static_cast<int>(piece.kind))};
    }
    vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void UiPass::AddText(const Text& text, const UiDrawItem& item) {
    if (text.text.empty()) return;
    // The atlas is asked for at the final pixel size, so glyphs are not stretched: a font size of
    // 20 at 1.5 pixels per unit asks for 30.
    const int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelsPerUnit));
    const FontAtlas* font = fonts_.At(px);
    if (!font) return;
    // This must come before the glyphs are added, since it may flush the batch, and they would
    // then be drawn with the previous atlas.
    UseTexture(font->texture());
    const std::vector<PlacedGlyph> glyphs = TextLayout::Place(*font, text.text, item.rect, text.alignment);
    if (text.outline) {
        // Eight shifted dark copies under the letters make a rim that reads on any background.
        const float o = std::max(1.0f, std::round(static_cast<float>(font->pixelHeight()) / 18.0f));
        const Color dark{0.05f, 0.06f, 0.08f, item.color.a * 0.9f};
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                // Each copy covers the whole text before any letter is added, so no rim falls on a
                // neighbouring letter. An outlined glyph costs nine quads, or 54 vertices.
                for (const PlacedGlyph& g : glyphs) {
                    Rect s = g.screen;
                    s.x += static_cast<float>(dx) * o;
                    s.y += static_cast<float>(dy) * o;
                    AddQuad(s, g.u0, g.v0, g.u1, g.v1, dark);
                }
            }
    }
    for (const PlacedGlyph& g : glyphs) AddQuad(g.screen, g.u0, g.v0, g.u1, g.v1, item.color);
}

// For glyphs the local coordinates carry atlas positions, with v0 at the bottom edge. Half sizes
// and radius stay 0 because the shader's glyph branch does not read them.
void UiPass::AddQuad(const Rect& s, float u0, float v0, float u1, float v1, const Color& c) {
    const float kind = static_cast<float>(static_cast<int>(UiPieceKind::Glyph));
    const Vertex a{s.xMin(), s.yMin(), u0, v0, c.r, c.g, c.b, c.a, 0, 0, 0, kind};
    const Vertex b{s.xMax(), s.yMin(), u1, v0, c.r, c.g, c.b, c.a, 0, 0, 0, kind};
    const Vertex d{s.xMax(), s.yMax(), u1, v1, c.r, c.g, c.b, c.a, 0, 0, 0, kind};
    const Vertex e{s.xMin(), s.yMax(), u0, v1, c.r, c.g, c.b, c.a, 0, 0, 0, kind};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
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
    // A vertex array does not remember the GL_ARRAY_BUFFER binding, so the buffer is bound again
    // for the upload.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // Replacing the whole store, rather than writing into it, lets the driver keep the old data
    // for draws still under way when several batches follow each other in one frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}
