#pragma once
// The pieces an Image's shape is drawn from: rounded boxes, ellipses, rings and triangles,
// each placed and turned inside the image. Icons are small compositions of them.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/ui/Image.hpp"

// Kinds the interface shader draws.
enum class UiPieceKind { Box = 0, Ellipse = 1, Glyph = 2, Ring = 3, TriangleRight = 4, TriangleUp = 5 };

// One piece in the icon's own square, which spans -1..1 on both axes.
struct UiPiece {
    UiPieceKind kind;
    Vector2 centre;
    Vector2 half;         // half width and height before turning
    float degrees = 0;    // counter-clockwise turn about its centre
    float radius = 0;     // corner radius of a box, in the same units
    float alpha = 1;      // share of the image's opacity (the rings of a glow)
};

class UiShapes {
public:
    // The pieces of a shape, in the square -1..1 (plain shapes stretch it over the whole image).
    static std::vector<UiPiece> Pieces(ImageShape shape);
    // True for shapes that fill the whole image rectangle; icons keep a square inside it.
    static bool FillsRect(ImageShape shape);
};
