#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "audio/AudioHarness.hpp"
#include "platform/app/Application.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/audio/StderrCapture.hpp"
#include "platform/core/Log.hpp"

namespace {
int LinesSaying(const std::string& words) {
    int n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(words) != std::string::npos ? 1 : 0;
    return n;
}

// SDL's disk driver writes what the device is given to a file, in real time. Samples reads them
// once the device has closed, and puts the dummy driver back.
struct DiskDriver {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qm_disk_audio_" + std::to_string(getpid()) + ".raw");
    DiskDriver() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a fallback earlier in this process pinned the dummy driver
    }
    std::vector<int16_t> Samples() const {
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string bytes = Application::ReadAllBytes(file.string()).value_or("");
        std::filesystem::remove(file);
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
};

size_t CountOf(const std::vector<int16_t>& samples, int level) {
    return static_cast<size_t>(std::count(samples.begin(), samples.end(), level));
}
}  // namespace

TEST(StderrCapture, HoldsBackWhatCLibrariesPrintAndGivesStandardErrorBack) {
    {
        StderrCapture held;
        std::fprintf(stderr, "ALSA lib confmisc.c: cannot find card '0'\n");
        const char raw[] = "written straight to the descriptor\nno newline at the end";
        ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        const auto lines = held.Finish();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "ALSA lib confmisc.c: cannot find card '0'");
        EXPECT_EQ(lines[2], "no newline at the end");
    }
    // Standard error is the real one again: a second capture starts empty.
    StderrCapture again;
    EXPECT_TRUE(again.Finish().empty());
}

// One process, in this order: the dummy driver asked for, then a driver that is not there (whose
// fallback to the dummy driver stays set for the rest of the process).
TEST(SdlAudioBackend, SaysOnceThatSoundIsOffWhicheverWayTheDeviceIsMissing) {
    Log::Clear();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a fallback earlier in this process pinned the dummy driver
    std::string error;
    auto chosen = SdlAudioBackend::Open(error);
    ASSERT_TRUE(chosen) << error;
    chosen.reset();
    EXPECT_EQ(LinesSaying("Sound is off: the dummy sound driver was asked for"), 1);

    Log::Clear();
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    auto fallback = SdlAudioBackend::Open(error);
    ASSERT_TRUE(fallback) << error;
    EXPECT_EQ(LinesSaying("Sound is off: no sound device ("), 1);
    EXPECT_EQ(LinesSaying("Sound is off"), 1) << "said once";
}

// The game's mixer really feeds the device, in the device's own shape, at the clip's volume.
TEST(SdlAudioBackend, TheDeviceReceivesTheMixedSoundsAtTheirVolumes) {
    const DiskDriver disk;
    std::string error;
    auto device = SdlAudioBackend::Open(error);
    ASSERT_TRUE(device) << error;
    const AudioClip tone("Tone", ToneWav(SdlAudioBackend::kRate, 1, 2000, 1000));
    const VoiceId loud = device->Start(tone, 0.5f, true);
    const VoiceId quiet = device->Start(tone, 0.25f, true);
    ASSERT_NE(loud, 0u);
    ASSERT_NE(quiet, 0u);
    SDL_Delay(200);
    device.reset();
    const std::vector<int16_t> samples = disk.Samples();
    EXPECT_GT(CountOf(samples, 500 + 250), 1000u) << samples.size() << " samples written";
}

// The game opens its sound device after the first frame: the level's music and a scene's first
// sounds, begun before that, move onto the device at the player's volume; a sound that ended
// meanwhile stays ended, and the moved sounds still answer to their sources.
TEST(AudioSystem, SoundsBegunBeforeTheDeviceOpensAreHeardOnceItDoes) {
    const DiskDriver disk;
    AudioSystem::SetGroupVolumes([](AudioGroup g) { return g == AudioGroup::Music ? 0.5f : 1.0f; });
    {
        AudioHarness h(AudioOutput::DeviceLater);
        Application::WriteAllBytes((h.dir / "sounds/Tone.wav").string(), ToneWav(SdlAudioBackend::kRate, 1, 2000, 1000));
        Application::WriteAllBytes((h.dir / "sounds/Blip.wav").string(), ToneWav(SdlAudioBackend::kRate, 1, 1000, 300));
        AudioSource& music = h.Source("Music");
        music.music = true;
        music.loop = true;
        music.clip = "Tone";
        music.Play();
        AudioSource& hit = h.Source("Hit");
        hit.PlayOneShot(Resources::LoadAudioClip("Blip"));  // 45 ms: over before the device opens
        h.Seconds(0.1f);
        hit.PlayOneShot(Resources::LoadAudioClip("Beep"));
        ASSERT_EQ(h.audio->backendName(), "recording");

        h.audio->OpenDevice();
        ASSERT_EQ(h.audio->backendName(), "SDL audio");
        EXPECT_TRUE(music.isPlaying());
        EXPECT_TRUE(hit.isPlaying());
        SDL_Delay(200);
        music.Stop();
        EXPECT_FALSE(music.isPlaying());
        EXPECT_TRUE(hit.isPlaying()) << "the one-shot plays on";
    }
    AudioSystem::SetGroupVolumes(nullptr);
    const std::vector<int16_t> samples = disk.Samples();
    EXPECT_GT(CountOf(samples, 500), 1000u) << "the tone at the player's music volume; " << samples.size()
                                            << " samples written";
    EXPECT_EQ(CountOf(samples, 500 + 300) + CountOf(samples, 300), 0u) << "the one-shot that had ended was played late";
}

// Layered loops of different lengths begin on one sample, also when they move onto the device
// that opens after the first frame: each loop's first sample is a tick, and the ticks meet.
TEST(AudioSystem, LayeredLoopsStartOnOneSampleAndStayInStepOnTheDevice) {
    const DiskDriver disk;
    {
        AudioHarness h(AudioOutput::DeviceLater);
        auto ticking = [](uint32_t frames, int16_t level) {
            std::string w = ToneWav(SdlAudioBackend::kRate, 1, frames, 0);
            w[44] = static_cast<char>(level & 0xFF);
            w[45] = static_cast<char>((level >> 8) & 0xFF);
            return w;
        };
        Application::WriteAllBytes((h.dir / "sounds/Bed.wav").string(), ticking(400, 1000));
        Application::WriteAllBytes((h.dir / "sounds/Tune.wav").string(), ticking(500, 2000));
        AudioSource& music = h.Source("Music");
        music.clip = "Bed";
        music.loop = true;
        music.layers = {"Tune"};
        music.Play();
        h.Seconds(0.05f);
        h.audio->OpenDevice();
        SDL_Delay(200);
    }
    const std::vector<int16_t> samples = disk.Samples();
    // Every 2000 samples (the two lengths' common period) both tick at once.
    EXPECT_GT(CountOf(samples, 3000), 1u) << samples.size() << " samples written";
    const size_t together = static_cast<size_t>(std::find(samples.begin(), samples.end(), 3000) - samples.begin());
    for (size_t i = together; i < samples.size(); ++i) {
        const size_t n = i - together;
        const int expected = (n % 400 == 0 ? 1000 : 0) + (n % 500 == 0 ? 2000 : 0);
        ASSERT_EQ(samples[i], expected) << "sample " << n << " after the first meeting";
    }
}
