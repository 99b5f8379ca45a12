// Feeds arbitrary bytes to the advert settings reader: it must give delays and lengths within their
// ranges whatever the file holds, and say what it refused in one short line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/HouseAdvertSettings.hpp"

namespace {
bool InRange(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const HouseAdvertSettings s =
        HouseAdvertSettings::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    const bool sound = InRange(s.banner.fillDelaySeconds, 0, 3600) && InRange(s.video.fillDelaySeconds, 0, 3600) &&
                       InRange(s.videoSeconds, 0, 600) && error.size() < 2000 &&
                       error.find('\n') == std::string::npos;
    if (!sound) std::abort();
    return 0;
}
