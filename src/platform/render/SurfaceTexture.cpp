#include "platform/render/SurfaceTexture.hpp"

#include <vector>

#include "platform/render/Surface.hpp"
#include "platform/render/SurfaceImages.hpp"

namespace SurfaceTexture {
namespace {
// Each layer of `image` (`size` texels square) at half the size, four texels averaged into one.
std::vector<uint8_t> Halved(const std::vector<uint8_t>& image, int size) {
    const int half = size / 2;
    const auto at = [&](int layer, int x, int y, int c) {
        return static_cast<int>(image[((static_cast<size_t>(layer) * size + y) * size + x) * 4 + c]);
    };
    std::vector<uint8_t> out(static_cast<size_t>(SurfaceOf::kCount) * half * half * 4);
    size_t i = 0;
    for (int layer = 0; layer < SurfaceOf::kCount; ++layer)
        for (int y = 0; y < half; ++y)
            for (int x = 0; x < half; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int sum = at(layer, 2 * x, 2 * y, c) + at(layer, 2 * x + 1, 2 * y, c) +
                                    at(layer, 2 * x, 2 * y + 1, c) + at(layer, 2 * x + 1, 2 * y + 1, c);
                    out[i++] = static_cast<uint8_t>((sum + 2) / 4);
                }
    return out;
}
}  // namespace

GlTexture Build() {
    GlTexture texture = MakeTexture();
    const std::vector<uint8_t> texels = SurfaceImages::Build();
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The smaller copies are averaged here: GL's own mipmap generation would cost the software
    // driver a program of its own (compiled at start-up) to make them.
    std::vector<uint8_t> level = texels;
    int size = SurfaceImages::kSize;
    for (GLint mip = 0;; ++mip) {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, mip, GL_RGBA8, size, size, SurfaceOf::kCount, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.data());
        if (size == 1) break;
        level = Halved(level, size);
        size /= 2;
    }
    // One level per pixel, blended within it: the cheapest filter that neither shimmers far off
    // nor shows its texels near by.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texture;
}
}  // namespace SurfaceTexture
