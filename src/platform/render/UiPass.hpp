#pragma once
// Draws every canvas of the scene over the cameras' views, back to front: images as smooth
// shapes from the interface shader, each with its outline and soft shadow in the same quad, and
// texts from baked font atlases whose outline is baked with the letters. Plain sheets over the
// whole screen become a clear (opaque) or a tint of the colours under them (see-through).
#include <span>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/UiShapes.hpp"

class Image;
class Text;
struct PlacedGlyph;
struct UiDrawItem;

class UiPass {
public:
    bool Init(bool gles, std::string& error);
    // Draws `items`, the scene's interface back to front (UiDrawList::Collect) or the end of it.
    void Draw(std::span<const UiDrawItem> items, int width, int height);
    // A line of the desktop's own over everything (where a screenshot went) on a dark strip at
    // the bottom, and a white flash over the whole screen fading as `flash` goes from 1 to 0.
    void DrawNotice(const std::string& line, float flash, int width, int height);

private:
    // One quad's corner: where it lies and everything the shader needs about its piece.
    struct Vertex {
        float x, y;    // screen pixels
        float lx, ly;  // the piece's own pixels (a triangle's turned to point up, an ellipse's squeezed
                       // round), or atlas coordinates for glyphs
        Color fill, rim, shadow;
        float box[4];   // half width, half height, corner radius, outline width; a negative half width for glyphs
        float cut[4];   // a triangle's sides (|x| and y factors and constant) and a ring's half thickness
        float soft[4];  // the shadow's offset, where its fade ends and one over how long the fade is
    };
    // How the colours of what lies under a see-through plain sheet over the whole screen change
    // when the sheet is not drawn: each goes `keep` of the way it was plus `add`.
    struct Wash {
        float keep = 1;
        Color add{0, 0, 0, 0};
        Color operator()(const Color& c) const;
        // This wash after first washing under a sheet of colour `sheet`.
        Wash Under(const Color& sheet) const;
    };
    // A piece as drawn: its shape and colour, with an outline and a soft shadow under it if it has them.
    struct Shape {
        UiPieceKind kind = UiPieceKind::Box;
        Vector2 centre;   // screen pixels
        Vector2 half;     // half width and height before turning, pixels
        float degrees = 0;
        float radius = 0;  // corner radius of a box, pixels
        Color fill;
        Color rim{0, 0, 0, 0};
        float rimWidth = 0;  // pixels the outline reaches past the shape
        Color shadow{0, 0, 0, 0};
        Vector2 shadowOffset{0, 0};
        float shadowEnd = 0;     // pixels past the shape where the shadow has faded out
        float shadowLength = 1;  // pixels the shadow fades over, inwards from there
    };
    // The wash of every item from the clear on, and where the clear is (items.size() for none).
    static std::vector<Wash> Washes(std::span<const UiDrawItem> items, int width, int height, size_t& clear);
    void BeginDrawing(int width, int height);
    void EndDrawing();
    void AddImage(const Image& image, const UiDrawItem& item);
    void AddText(const Text& text, const UiDrawItem& item);
    void AddShape(const Shape& shape);
    void AddGlyph(const PlacedGlyph& glyph, const Color& letters, const Color& outline);
    // Corners counter-clockwise from the bottom left.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void UseTexture(GLuint texture);
    void Flush();

    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    GlBuffer corners_;     // two triangles a quad, for as many quads as were ever drawn at once
    size_t cornerQuads_ = 0;
    // Bound while no atlas is: the driver builds its shader for the texture's kind, so shapes and
    // glyphs share one build only if shapes see the same kind of texture as the atlases.
    GlTexture blank_;
    FontLibrary fonts_;
    std::vector<Vertex> vertices_;
    GLuint boundTexture_ = 0;
    Wash wash_;
    float width_ = 0, height_ = 0;
};
