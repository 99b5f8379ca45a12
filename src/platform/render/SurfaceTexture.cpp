#include "platform/render/SurfaceTexture.hpp"

#include "platform/render/Surface.hpp"
#include "platform/render/SurfaceImages.hpp"

namespace SurfaceTexture {
GlTexture Build() {
    GlTexture texture = MakeTexture();
    const std::vector<uint8_t> texels = SurfaceImages::Build();
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, SurfaceImages::kSize, SurfaceImages::kSize, SurfaceOf::kCount, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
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
