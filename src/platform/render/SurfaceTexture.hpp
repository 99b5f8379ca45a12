#pragma once
// The surfaces' images (SurfaceImages) on the GPU as one small array texture, one layer per
// Surface, with its smaller copies, so a distant face shows its average rather than shimmer.
#include "platform/render/GlHandle.hpp"

namespace SurfaceTexture {
GlTexture Build();
}  // namespace SurfaceTexture
