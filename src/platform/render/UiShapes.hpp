#pragma once
// The pieces an Image's shape is drawn from: rounded boxes, ellipses, rings and triangles,
// each placed and turned inside the image. Icons are small compositions of them.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/ui/Image.hpp"

// Kinds of piece the interface pass draws.
enum class UiPieceKind { Box, Ellipse, Ring, TriangleRight, TriangleUp };

// One piece in the icon's own square, which spans -1..1 on both axes.
struct UiPiece {
    UiPieceKind kind;
    Vector2 centre;
    Vector2 half;         // half width and height before turning
    float degrees = 0;    // counter-clockwise turn about its centre
    float radius = 0;     // corner radius of a box, in the same units
    float alpha = 1;      // share of the image's opacity
    float fade = 0;       // share of its size over which it fades out to its edge (a glow), 0 for a crisp edge
};

class UiShapes {
public:
    // The pieces of a shape, in the square -1..1 (plain shapes stretch it over the whole image).
    static std::vector<UiPiece> Pieces(ImageShape shape);
    // True for shapes that fill the whole image rectangle; icons keep a square inside it.
    static bool FillsRect(ImageShape shape);
};
