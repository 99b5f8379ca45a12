#include "platform/render/SurfaceImages.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Surface.hpp"

namespace SurfaceImages {
namespace {
constexpr int N = kSize;

// A fixed hash of a lattice point, 0..1, wrapped every `px` by `py` points so the image tiles.
float Lattice(int x, int y, int px, int py, uint32_t seed) {
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over `cx` by `cy` cells across the image, at texel (x, y).
float Noise(float x, float y, int cx, int cy, uint32_t seed) {
    const float fx = x / N * static_cast<float>(cx), fy = y / N * static_cast<float>(cy);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int dx, int dy) { return Lattice(ix + dx, iy + dy, cx, cy, seed); };
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return a + (b - a) * ty;
}

// Octaves from `cells` up, each twice as fine and half as strong, about 0..1; `stretch` below 1
// draws the cells out along y.
float Fbm(float x, float y, int cells, int octaves, uint32_t seed, float stretch = 1) {
    float sum = 0, weight = 0, w = 1;
    for (int o = 0; o < octaves; ++o) {
        const int cx = cells << o, cy = std::max(1, static_cast<int>(static_cast<float>(cx) * stretch));
        sum += w * Noise(x, y, cx, cy, seed + static_cast<uint32_t>(o));
        weight += w;
        w *= 0.5f;
    }
    return sum / weight;
}

struct Texel {
    float r, g, b, a;
};

Texel Moss(float x, float y) {
    const float clumps = Fbm(x, y, 4, 4, 11);
    const float fibres = Noise(x, y, 32, 32, 12);
    const float v = 0.33f + 0.22f * clumps + 0.12f * fibres;
    // Drier tufts go yellow, the hollows darker and bluer.
    const float dry = std::clamp((clumps - 0.55f) * 3.0f, 0.0f, 1.0f);
    return {v * (1 + 0.12f * dry), v, v * (1 - 0.18f * dry), 0};
}

Texel Mud(float x, float y) {
    const float blotch = Fbm(x, y, 3, 4, 21);
    const float grit = Noise(x, y, 64, 64, 22);
    // Small pale pebbles where a fine noise peaks.
    const float pebble = std::clamp((Noise(x, y, 24, 24, 23) - 0.8f) * 6.0f, 0.0f, 1.0f);
    const float v = 0.36f + 0.2f * blotch + 0.06f * grit + 0.16f * pebble;
    return {v, v * 0.97f, v * 0.92f, 0};
}

Texel Planks(float x, float y) {
    constexpr int kBoards = 8;
    const float band = y / N * kBoards;
    const int board = static_cast<int>(band);
    const float across = band - static_cast<float>(board);
    // Each board its own shade, its grain drawn out along it, a dark seam between boards.
    const float shade = Lattice(board, 0, kBoards, 1, 31) * 0.14f;
    const float grain = Fbm(x, y, 2, 3, 32 + static_cast<uint32_t>(board), 12.0f);
    const float seam = across < 0.09f ? 0.45f : 1.0f;
    const float knot = std::clamp((Noise(x, y, 12, 12, 33) - 0.82f) * 5.0f, 0.0f, 1.0f);
    const float v = (0.36f + shade + 0.22f * grain - 0.12f * knot) * seam;
    return {v * 1.02f, v, v * 0.96f, 0};
}

Texel Stone(float x, float y) {
    const float body = Fbm(x, y, 4, 5, 41);
    // Cracks where a ridged noise folds.
    const float ridge = 1 - std::abs(Noise(x, y, 6, 6, 42) * 2 - 1);
    const float crack = std::clamp((ridge - 0.94f) * 10.0f, 0.0f, 1.0f);
    const float lichen = std::clamp((Fbm(x, y, 3, 3, 43) - 0.62f) * 4.0f, 0.0f, 1.0f);
    const float v = (0.37f + 0.26f * body) * (1 - 0.3f * crack);
    return {v * (1 - 0.05f * lichen), v * (1 + 0.12f * lichen), v * (1 - 0.1f * lichen), 0};
}

Texel Bark(float x, float y) {
    // Furrows run along the trunk (the image's width, as boards do), broken every so often.
    const float furrow = Fbm(x, y, 2, 3, 51, 5.0f);
    const float ridge = 1 - std::abs(furrow * 2 - 1);
    const float flake = Noise(x, y, 24, 24, 52);
    const float v = 0.3f + 0.34f * ridge * ridge + 0.08f * flake;
    return {v, v * 0.96f, v * 0.9f, 0};
}

Texel Water(float x, float y) {
    const float swell = Fbm(x, y, 3, 3, 61);
    // The sheen: thin bright ripples drawn out across the wind.
    const float ripple = 1 - std::abs(Fbm(x, y, 4, 3, 62, 0.5f) * 2 - 1);
    const float patch = std::clamp((Fbm(x, y, 2, 2, 63) - 0.4f) * 2.5f, 0.0f, 1.0f);
    const float sheen = 0.6f * patch * std::pow(std::clamp((ripple - 0.78f) * 4.5f, 0.0f, 1.0f), 2.0f);
    const float v = 0.44f + 0.12f * swell;
    return {v, v, v, sheen};
}

Texel For(Surface s, float x, float y) {
    switch (s) {
        case Surface::Moss: return Moss(x, y);
        case Surface::Mud: return Mud(x, y);
        case Surface::Planks: return Planks(x, y);
        case Surface::Stone: return Stone(x, y);
        case Surface::Bark: return Bark(x, y);
        case Surface::Water: return Water(x, y);
        case Surface::Plain: break;
    }
    return {0.5f, 0.5f, 0.5f, 0};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::vector<uint8_t> Build() {
    std::vector<uint8_t> out(static_cast<size_t>(SurfaceOf::kCount) * N * N * 4);
    size_t i = 0;
    for (int layer = 0; layer < SurfaceOf::kCount; ++layer)
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const Texel t = For(static_cast<Surface>(layer), static_cast<float>(x), static_cast<float>(y));
                out[i++] = Byte(t.r);
                out[i++] = Byte(t.g);
                out[i++] = Byte(t.b);
                out[i++] = Byte(t.a);
            }
    return out;
}
}  // namespace SurfaceImages
