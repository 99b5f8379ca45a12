#pragma once
// The surfaces' small textures, made in code from tiling noise: one square RGBA image per
// Surface, in its order. Colour multiplies the shape's own (0.5 leaves it as it is), so a scene's
// colours still rule and the texture only adds the grain of moss, mud, boards, stone and bark;
// alpha is the water's moving sheen (0 elsewhere). Boards, their grain and the bark's furrows run
// along the image's width.
#include <cstdint>
#include <vector>

namespace SurfaceImages {
constexpr int kSize = 128;  // texels along each side; one image spans two metres of surface
// Every layer, one after another, kSize * kSize * 4 bytes each.
std::vector<uint8_t> Build();
}  // namespace SurfaceImages
