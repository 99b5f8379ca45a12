/*
 * Produces mixer samples by the cheapest route that fits the clip. Decode first tries to point
 * straight into the file's bytes; failing that, the first four bytes choose the OGG or the WAV
 * reader, and both hand their raw sound to one shared conversion step. Either way the result owns
 * what its pointer refers to, so it can outlive the call. An in-place miss is silent; error is set
 * by the later steps.
 */
#include "platform/audio/PcmDecoder.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/WavLayout.hpp"

#ifndef __EMSCRIPTEN__
#define STB_VORBIS_HEADER_ONLY  // the desktop links libstb's implementation
#endif
#include <stb_vorbis.h>

namespace {
// The file's own samples when they are already 16-bit mono at `rate`, in this machine's byte order.
std::optional<PcmSound> InPlace(const AudioClip& clip, int rate) {
    const auto wav = WavLayout::Read(clip.bytes());
    if (!wav || wav->format != 1 || wav->channels != 1 || wav->bits != 16 || wav->rate != static_cast<uint32_t>(rate))
        return std::nullopt;
    // WAV samples are little-endian, and an int16_t pointer needs an even address: data at offset
    // 44 qualifies, at 45 it is converted instead.
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN || wav->dataOffset % 2 != 0) return std::nullopt;
    const auto& bytes = clip.sharedBytes();
    const auto* first = reinterpret_cast<const int16_t*>(bytes->data() + wav->dataOffset);
    // The pointer shares ownership of the whole file while addressing its first sample, so the
    // bytes stay alive as long as the sound. 44100 data bytes make 22050 samples.
    return PcmSound{std::shared_ptr<const int16_t>(bytes, first), wav->dataSize / 2};
}

// `len` bytes of sound laid out as `from` says, converted to 16-bit mono at `rate`.
std::optional<PcmSound> Converted(const SDL_AudioSpec& from, const Uint8* data, size_t len, int rate, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS, 1, rate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    cvt.len = static_cast<int>(len);
    // SDL converts within this one buffer, so it must have room for the largest intermediate size,
    // len × len_mult.
    std::vector<Uint8> work(len * static_cast<size_t>(cvt.len_mult));
    if (len > 0) std::memcpy(work.data(), data, len);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    auto samples = std::make_shared<std::vector<int16_t>>(static_cast<size_t>(cvt.len_cvt) / 2);
    if (!samples->empty()) std::memcpy(samples->data(), work.data(), samples->size() * 2);
    // Shares ownership of the vector while pointing at its samples, so the vector lives as long as
    // the sound.
    return PcmSound{std::shared_ptr<const int16_t>(samples, samples->data()), samples->size()};
}

std::optional<PcmSound> FromWav(const std::string& bytes, int rate, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec layout;
    Uint8* data = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close rw whether or not loading succeeds, so no path here frees it.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &layout, &data, &len)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    auto sound = Converted(layout, data, len, rate, error);
    SDL_FreeWAV(data);
    return sound;
}

std::optional<PcmSound> FromOgg(const std::string& bytes, int rate, std::string& error) {
    int channels = 0, fileRate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &fileRate, &data);
    if (frames < 0 || channels <= 0) {
        std::free(data);
        error = "not a readable OGG Vorbis file";
        return std::nullopt;
    }
    SDL_AudioSpec layout{};
    layout.freq = fileRate;
    layout.format = AUDIO_S16SYS;
    layout.channels = static_cast<Uint8>(channels);
    // frames counts samples per channel: 1000 stereo frames are 1000 × 2 × 2 = 4000 bytes.
    auto sound = Converted(layout, reinterpret_cast<const Uint8*>(data),
                           static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2, rate, error);
    std::free(data);
    return sound;
}
}  // namespace

std::optional<PcmSound> PcmDecoder::Decode(const AudioClip& clip, int rate, std::string& error) {
    if (auto sound = InPlace(clip, rate)) return sound;
    const std::string& bytes = clip.bytes();
    // Contents shorter than four bytes simply compare unequal and go to the WAV reader, which
    // reports the error.
    if (bytes.compare(0, 4, "OggS") == 0) return FromOgg(bytes, rate, error);
    return FromWav(bytes, rate, error);
}
