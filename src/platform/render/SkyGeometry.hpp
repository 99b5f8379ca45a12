#pragma once
// The sky's shapes: two ragged lines of far trees standing on the horizon as triangles round the
// camera (cheaper than working out their outline for every pixel, as a software rasteriser
// would), built once, and for each view one triangle over the whole of it, whose colour the sky's
// program works out for each pixel's direction, and a small square that carries the moon's face.
// Every corner is a direction from the camera, so the program treats them all alike (the driver
// builds far less code for it than for one that works out each kind of corner its own way).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

class SkyGeometry {
public:
    // A direction from the camera, how far its colour goes from the fog's to the trees' (0: no
    // tree there, and no colour of its own) and where it lies from the moon's middle across its
    // square, in radians (a radian off, far outside the moon, for the rest of the sky).
    struct Vertex {
        float x, y, z, tree;
        float moonX = 1, moonY = 1;
    };
    // The trees' colour on the far line and on the near one: the far line paler.
    static constexpr float kFarTrees = 0.45f, kNearTrees = 1;
    // Radians from the moon's middle to its square's sides.
    static constexpr float kMoonSquare = 0.034f;
    // How far below the horizon (a sine of elevation) the view's sky reaches: the sky's program
    // paints the plain fog from 0.004 down, the colour the view was cleared to, so it stops a
    // little past that and leaves the rest of the far water to the clear.
    static constexpr float kSkyBelowHorizon = 0.006f;
    // The part of the view the sky covers (up to three triangles) and the moon's square (two
    // triangles), drawn in that order.
    struct ViewCorners {
        std::array<Vertex, 15> corners;
        int count = 0;
    };

    // Slices of the sky round the camera, each one's triangles together in `indices`, so a view
    // draws only the slices it sees.
    static constexpr int kSectors = 32;
    // A run of `indices`.
    struct Range {
        int first = 0, count = 0;
    };
    // The triangles of one layer, slice by slice, the slices one after the other.
    using Layer = std::array<Range, kSectors>;

    // The trees, the far line drawn before the near one.
    static SkyGeometry Build();
    // The shapes that follow the view, `inverse` its inverse view-projection, `eye` where it is: the
    // picture above a line that lies everywhere at least kSkyBelowHorizon below the horizon (its
    // corners the view rays through the picture, so they fall back onto it) and the moon's square
    // round `moon`, a unit direction, its sides along `right` and `up`.
    static ViewCorners ForView(const glm::mat4& inverse, const Vector3& eye, const Vector3& moon,
                               const Vector3& right, const Vector3& up);
    // The slice that holds `azimuth` (radians, any turn).
    static int SectorOf(float azimuth);

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    Layer farTrees, nearTrees;

private:
    using Pieces = std::array<std::vector<std::uint16_t>, kSectors>;
    // Adds a four-cornered piece as two triangles to `to`.
    void Quad(std::vector<std::uint16_t>& to, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Puts each slice's triangles into `indices`, in turn.
    Layer Gather(const Pieces& pieces);
    // One line of trees: `cells` trees fit round the horizon, `seed` makes each line its own,
    // `scale` how tall and broad they stand, `shade` their colour (kFarTrees, kNearTrees).
    Layer AddTreeLine(float cells, float seed, float scale, float shade);
};
