#pragma once
// The interface font (DejaVu Sans from the assets' fonts folder), baked once per pixel size.
#include <map>
#include <memory>
#include <string>

#include "platform/render/FontAtlas.hpp"

class FontLibrary {
public:
    // The font at this pixel height, or nullptr (logged once) when no font file can be read.
    const FontAtlas* At(int pixelHeight);

private:
    bool Load();
    std::string ttf_;
    bool tried_ = false;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};
