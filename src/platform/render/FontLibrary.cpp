/*
 * Reads the font file once and bakes an atlas for each pixel height on first request. Atlases stay
 * in the map, so a returned pointer holds for the library's life.
 */
#include "platform/render/FontLibrary.hpp"

#include <algorithm>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"

bool FontLibrary::Load() {
    // A failed search is final too: the files are not tried again.
    if (tried_) return !ttf_.empty();
    tried_ = true;
    // The game ships its font; a desktop with the DejaVu package installed has it too.
    for (const std::string& path : {Application::assetsPath() + "/fonts/DejaVuSans.ttf",
                                    std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        if (auto bytes = Application::ReadAllBytes(path)) {
            ttf_ = std::move(*bytes);
            return true;
        }
    }
    Log::Write("no interface font: fonts/DejaVuSans.ttf is missing; texts are not drawn");
    return false;
}

const FontAtlas* FontLibrary::At(int pixelHeight) {
    if (!Load()) return nullptr;
    pixelHeight = std::clamp(pixelHeight, 4, 256);
    auto& slot = atlases_[pixelHeight];
    // A failed bake leaves the slot empty, so the next call for this size bakes and logs again.
    if (!slot) {
        slot = FontAtlas::Bake(ttf_, pixelHeight);
        if (!slot) Log::Writef("the interface font cannot be baked at {} px", pixelHeight);
    }
    return slot.get();
}
