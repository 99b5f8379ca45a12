#include "platform/audio/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>
#include <unordered_map>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/StderrCapture.hpp"
#include "platform/core/Log.hpp"

namespace {
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// SDL's audio subsystem and the mixer's device, opened together and closed in reverse.
struct OpenDevice {
    bool sdl = false;
    bool mixer = false;
    ~OpenDevice() { Close(); }
    bool TryOpen(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        sdl = true;
        // The game's sounds are mono at 22050 Hz: a device of that shape keeps each decoded clip
        // at its own size (44.1 kHz stereo made every clip, the level music most of all, four
        // times larger in memory) and nothing is panned.
        if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
            error = Mix_GetError();
            return false;
        }
        mixer = true;
        return true;
    }
    void Close() {
        if (mixer) Mix_CloseAudio();
        if (sdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer = sdl = false;
    }
};

float Clamp01f(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

struct SdlMixerBackend::Device {
    OpenDevice open;
    // Chunks are freed before the device closes (members go in reverse order).
    std::unordered_map<std::string, ChunkPtr> chunks;
    std::array<VoiceId, kChannels> channelVoice{};
    VoiceId serial = 0;
    bool paused = false;
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    auto device = std::make_unique<Device>();
    // Without a sound card the sound libraries print their search on standard error, line after
    // line, before the game says anything: that is held back and told in one line of the log.
    StderrCapture quiet;
    if (device->open.TryOpen(error)) {
        const std::vector<std::string> held = quiet.Finish();
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver && std::string(driver) == "dummy") {
            Log::Write("Sound is off: the dummy sound driver was asked for");
        } else {
            // A working device: whatever the library printed is worth seeing.
            for (const std::string& line : held) std::fprintf(stderr, "%s\n", line.c_str());
        }
    } else {
        // No sound card (a server, a test run): SDL's dummy driver plays into the void in real time.
        const std::string first = error;
        device->open.Close();
        // Override, or an SDL_AUDIODRIVER naming the failed driver would win again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = device->open.TryOpen(error);
        const std::vector<std::string> held = quiet.Finish();
        if (!opened) {
            error = fmt::format("{}; with the dummy driver: {}", first, error);
            return nullptr;
        }
        Log::Writef("Sound is off: no sound device ({}{})", Log::Quote(first),
                    held.empty() ? "" : fmt::format("; {} lines from the sound library held back", held.size()));
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(device)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

SdlMixerBackend::~SdlMixerBackend() { Mix_HaltChannel(-1); }

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const int ch = static_cast<int>(voice % kChannels);
    return device_->channelVoice[static_cast<size_t>(ch)] == voice ? ch : -1;
}

VoiceId SdlMixerBackend::Start(const AudioClip& clip, float volume, bool loop) {
    auto it = device_->chunks.find(clip.name());
    if (it == device_->chunks.end()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        ChunkPtr chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (!chunk) {
            Log::Writef("Audio clip '{}' cannot be decoded: {}", clip.name(), Mix_GetError());
            return 0;
        }
        it = device_->chunks.emplace(clip.name(), std::move(chunk)).first;
    }
    // Pick the channel first so the sound starts at its own volume.
    int channel = -1;
    for (int ch = 0; ch < kChannels && channel < 0; ++ch)
        if (!Mix_Playing(ch)) channel = ch;
    if (channel < 0) return 0;
    Mix_Volume(channel, static_cast<int>(Clamp01f(volume) * MIX_MAX_VOLUME + 0.5f));
    if (Mix_PlayChannel(channel, it->second.get(), loop ? -1 : 0) < 0) return 0;
    if (device_->paused) Mix_Pause(channel);  // a sound started while the game is away waits too
    // The id carries its channel in its low part; a reused channel gets a new id.
    const VoiceId id = (++device_->serial) * kChannels + static_cast<VoiceId>(channel);
    device_->channelVoice[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(Clamp01f(volume) * MIX_MAX_VOLUME + 0.5f));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlMixerBackend::SetPaused(bool paused) {
    device_->paused = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}
