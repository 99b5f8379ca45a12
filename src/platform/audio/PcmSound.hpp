#pragma once
// A sound ready for the mixer: 16-bit mono samples at the device's rate. The samples may live
// inside the clip's own file bytes (a WAV already in that shape) or in a converted copy; the
// pointer keeps whichever it is alive.
#include <cstddef>
#include <cstdint>
#include <memory>

struct PcmSound {
    std::shared_ptr<const int16_t> samples;
    size_t count = 0;
};
