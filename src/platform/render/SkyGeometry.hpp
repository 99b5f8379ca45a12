#pragma once
// The sky's shapes, built once: one triangle over the whole view, whose colour the sky's program
// works out for each pixel's direction, a small square that carries the moon's face, and two
// ragged lines of far trees standing on the horizon as triangles round the camera (cheaper
// than working out their outline for every pixel, as a software rasteriser would).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

class SkyGeometry {
public:
    // What a corner is, which picks its colour in the sky's program.
    enum Kind { Screen = 0, FarTrees = 2, NearTrees = 3, Moon = 4 };
    // A direction from the camera (the moon's square: its corner, -1..1; the view's triangle: its
    // corner on the screen, -1..3) and its kind.
    struct Vertex {
        float x, y, z, kind;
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

    // The sky, drawn in this order: the view's triangle, the moon, the far trees, the near trees.
    static SkyGeometry Build();
    // The slice that holds `azimuth` (radians, any turn).
    static int SectorOf(float azimuth);

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    Layer farTrees, nearTrees;
    Range screen, moon;

private:
    using Pieces = std::array<std::vector<std::uint16_t>, kSectors>;
    // Adds a four-cornered piece as two triangles to `to`.
    void Quad(std::vector<std::uint16_t>& to, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Puts each slice's triangles into `indices`, in turn.
    Layer Gather(const Pieces& pieces);
    // A shape of its own, not in slices.
    Range AddWhole(const std::vector<Vertex>& corners, std::vector<std::uint16_t> order);
    // One line of trees: `cells` trees fit round the horizon, `seed` makes each line its own,
    // `scale` how tall and broad they stand.
    Layer AddTreeLine(float cells, float seed, float scale, Kind kind);
};
