#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/SdlMixerBackend.hpp"
#include "platform/audio/StderrCapture.hpp"
#include "platform/core/Log.hpp"

namespace {
int LinesSaying(const std::string& words) {
    int n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(words) != std::string::npos ? 1 : 0;
    return n;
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
TEST(SdlMixerBackend, SaysOnceThatSoundIsOffWhicheverWayTheDeviceIsMissing) {
    Log::Clear();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto chosen = SdlMixerBackend::Open(error);
    ASSERT_TRUE(chosen) << error;
    chosen.reset();
    EXPECT_EQ(LinesSaying("Sound is off: the dummy sound driver was asked for"), 1);

    Log::Clear();
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    auto fallback = SdlMixerBackend::Open(error);
    ASSERT_TRUE(fallback) << error;
    EXPECT_EQ(LinesSaying("Sound is off: no sound device ("), 1);
    EXPECT_EQ(LinesSaying("Sound is off"), 1) << "said once";
}
