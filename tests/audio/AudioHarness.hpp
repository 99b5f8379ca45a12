#pragma once
// An engine with the audio system on the recording backend and a private sounds folder holding
// "Beep" (0.5 s) and "Music" (2 s); WAV files made up for the tests.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Harness.hpp"
#include "platform/app/Application.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Resources.hpp"

// A silent 16-bit mono WAV file of the given length.
inline std::string SilentWav(float seconds, uint32_t rate = 22050) {
    const uint32_t data = static_cast<uint32_t>(seconds * static_cast<float>(rate)) * 2;
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string w = "RIFF";
    le(w, 36 + data, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);  // PCM
    le(w, 1, 2);  // mono
    le(w, rate, 4);
    le(w, rate * 2, 4);
    le(w, 2, 2);
    le(w, 16, 2);
    w += "data";
    le(w, data, 4);
    w.append(data, '\0');
    return w;
}

// A 16-bit WAV of `frames` frames of `channels` channels, every sample `level`.
inline std::string ToneWav(uint32_t rate, uint16_t channels, uint32_t frames, int16_t level) {
    std::string w = SilentWav(0, rate);
    const uint32_t data = frames * channels * 2;
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(4, 36 + data, 4);
    put(22, channels, 2);
    put(28, rate * channels * 2, 4);
    put(32, channels * 2u, 2);
    put(40, data, 4);
    for (uint32_t i = 0; i < frames * channels; ++i) {
        w.push_back(static_cast<char>(level & 0xFF));
        w.push_back(static_cast<char>((level >> 8) & 0xFF));
    }
    return w;
}

struct AudioHarness : CoreHarness {
    std::filesystem::path dir;
    AudioSystem* audio = nullptr;

    explicit AudioHarness(AudioOutput output = AudioOutput::Recording) {
        dir = std::filesystem::temp_directory_path() / ("qm_audio_" + std::to_string(getpid()));
        Application::WriteAllBytes((dir / "sounds/Beep.wav").string(), SilentWav(0.5f));
        Application::WriteAllBytes((dir / "sounds/Music.wav").string(), SilentWav(2.0f));
        Application::SetAssetsPath(dir.string());
        Resources::ClearAudioClipCache();
        audio = &engine.AddSubsystem<AudioSystem>(output);
    }
    ~AudioHarness() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A new object (under `parent` when given) with an audio source.
    AudioSource& Source(const std::string& name, GameObject* parent = nullptr) {
        GameObject& go = scene->CreateObject(name, parent ? &parent->transform() : nullptr);
        return go.AddComponent<AudioSource>();
    }
    void Seconds(float seconds, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
    int EventsOf(const std::string& action) const {
        int n = 0;
        for (auto& e : audio->events()) n += e.action == action;
        return n;
    }
};
