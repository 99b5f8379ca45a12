/*
 * Reads the frame back from GL, turns it upright and opaque, encodes it as a PNG in memory and
 * hands the finished bytes on to be written in one go, so an encoding failure never touches the
 * target file.
 */
#include "platform/render/Screenshot.hpp"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/app/OwnFiles.hpp"
#include "platform/core/Log.hpp"

bool Screenshot::Save(const std::string& path, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing drawn yet";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // Rows are packed without padding, to match `row`. The setting stays on the context after the
    // call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom to top; a PNG's top to bottom.
    std::vector<uint8_t> flipped(pixels.size());
    // With height 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(height - 1 - y) * row], row);
    // The frame is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::string png;
    // stb may hand over the PNG in pieces, so each is appended.
    const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = fmt::format("cannot encode {}", Log::Quote(path));
        return false;
    }
    // An empty string means success, which also clears any earlier text in `error`.
    error = OwnFiles::WriteWhole(path, png);
    return error.empty();
}
