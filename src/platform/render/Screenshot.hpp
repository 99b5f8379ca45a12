#pragma once
// Reads what the GL context has drawn and writes it to a PNG file.
#include <string>

class Screenshot {
public:
    // Writes the bound framebuffer's `width` x `height` pixels to `path` (making its folder), whole
    // or not at all (OwnFiles::WriteWhole); false, with the reason in `error`, when it cannot.
    static bool Save(const std::string& path, int width, int height, std::string& error);
};
