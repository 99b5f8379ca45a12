#pragma once
// Draws every canvas of the scene over the cameras' views, back to front: images as smooth
// shapes from the interface shader, texts from baked font atlases with an optional outline.
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/render/FontLibrary.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/UiShapes.hpp"

class Image;
class Text;
struct UiDrawItem;

class UiPass {
public:
    bool Init(bool gles, std::string& error);
    void Draw(const Scene& scene, int width, int height);
    // A line of the desktop's own over everything (where a screenshot went) on a dark strip at
    // the bottom, and a white flash over the whole screen fading as `flash` goes from 1 to 0.
    void DrawNotice(const std::string& line, float flash, int width, int height);

private:
    struct Vertex {
        float x, y;    // screen pixels
        float lx, ly;  // shape-local pixels, or atlas coordinates for glyphs
        float r, g, b, a;
        float hx, hy, radius, kind;
    };
    void BeginDrawing(int width, int height);
    void EndDrawing();
    void AddImage(const Image& image, const UiDrawItem& item);
    // The image's soft shadow and outline, under it.
    void AddFrame(const Image& image, const UiDrawItem& item, float radius);
    void AddText(const Text& text, const UiDrawItem& item);
    void AddPiece(const UiPiece& piece, const Vector2& centre, float unitX, float unitY, float radius,
                  const Color& c);
    void AddQuad(const Rect& screen, float u0, float v0, float u1, float v1, const Color& c);
    void UseTexture(GLuint texture);
    void Flush();

    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    FontLibrary fonts_;
    std::vector<Vertex> vertices_;
    GLuint boundTexture_ = 0;
};
