#include "platform/audio/SdlAudioBackend.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/PcmDecoder.hpp"
#include "platform/audio/StderrCapture.hpp"
#include "platform/audio/VoiceMixer.hpp"
#include "platform/core/Log.hpp"

namespace {
// SDL's audio subsystem and its device, opened together and closed in reverse.
struct OpenDevice {
    bool sdl = false;
    SDL_AudioDeviceID id = 0;
    ~OpenDevice() { Close(); }
    bool TryOpen(VoiceMixer& mixer, std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        sdl = true;
        // The game's sounds are mono at 22050 Hz: a device of that shape plays each clip at its
        // own size and nothing is panned. Where the hardware differs, SDL converts the stream.
        SDL_AudioSpec want{};
        want.freq = SdlAudioBackend::kRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = [](void* m, Uint8* stream, int len) {
            static_cast<VoiceMixer*>(m)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 2);
        };
        want.userdata = &mixer;
        SDL_AudioSpec have;
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(id, 0);
        return true;
    }
    void Close() {
        if (id) SDL_CloseAudioDevice(id);
        if (sdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        id = 0;
        sdl = false;
    }
};

// Holds the device's thread off the mixer while the game changes it.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
    ~Locked() { SDL_UnlockAudioDevice(id_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID id_;
};
}  // namespace

struct SdlAudioBackend::Device {
    // The device closes (and its thread stops) before the mixer and the sounds go.
    VoiceMixer mixer;
    std::unordered_map<std::string, PcmSound> sounds;
    OpenDevice open;
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    auto device = std::make_unique<Device>();
    // Without a sound card the sound libraries print their search on standard error, line after
    // line, before the game says anything: that is held back and told in one line of the log.
    StderrCapture quiet;
    if (device->open.TryOpen(device->mixer, error)) {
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
        const bool opened = device->open.TryOpen(device->mixer, error);
        const std::vector<std::string> held = quiet.Finish();
        if (!opened) {
            error = fmt::format("{}; with the dummy driver: {}", first, error);
            return nullptr;
        }
        Log::Writef("Sound is off: no sound device ({}{})", Log::Quote(first),
                    held.empty() ? "" : fmt::format("; {} lines from the sound library held back", held.size()));
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(device)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

SdlAudioBackend::~SdlAudioBackend() { device_->open.Close(); }

const PcmSound* SdlAudioBackend::Decoded(const AudioClip& clip) {
    auto it = device_->sounds.find(clip.name());
    if (it == device_->sounds.end()) {
        std::string error;
        auto sound = PcmDecoder::Decode(clip, kRate, error);
        if (!sound) {
            Log::Writef("Audio clip '{}' cannot be decoded: {}", clip.name(), error);
            return nullptr;
        }
        it = device_->sounds.emplace(clip.name(), std::move(*sound)).first;
    }
    return &it->second;
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    const PcmSound* sound = Decoded(clip);
    if (!sound) return 0;
    Locked lock(device_->open.id);
    return device_->mixer.Start(*sound, volume, loop);
}

std::vector<VoiceId> SdlAudioBackend::StartInStep(const std::vector<Request>& requests) {
    std::vector<const PcmSound*> sounds;
    for (const Request& r : requests) sounds.push_back(Decoded(*r.clip));
    // One lock: the device's thread mixes none of them before all are on their channels.
    Locked lock(device_->open.id);
    std::vector<VoiceId> voices;
    for (size_t i = 0; i < requests.size(); ++i)
        voices.push_back(sounds[i] ? device_->mixer.Start(*sounds[i], requests[i].volume, requests[i].loop) : 0);
    return voices;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    Locked lock(device_->open.id);
    device_->mixer.Stop(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    Locked lock(device_->open.id);
    device_->mixer.SetVolume(voice, volume);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    Locked lock(device_->open.id);
    return device_->mixer.IsPlaying(voice);
}

void SdlAudioBackend::SetPaused(bool paused) {
    Locked lock(device_->open.id);
    device_->mixer.SetPaused(paused);
}
