/*
 * Checks a VoiceMixer by pulling its output by hand: each test starts short buffers of 16-bit
 * samples, calls Mix through the Mixed helper and compares the result sample by sample. The mixer
 * keeps each voice's position between pulls, so the order of Start, Mixed, Stop and SetPaused
 * calls in a test decides what the next pull returns. Expected values are plain sums of the
 * voices, small enough to show which voice gave what.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/VoiceMixer.hpp"

namespace {
// A sound of `count` samples all at `level`.
PcmSound Constant(int16_t level, size_t count) {
    auto samples = std::make_shared<std::vector<int16_t>>(count, level);
    // Shares ownership of the whole vector while pointing at its first sample, so the samples
    // outlive this function for as long as the PcmSound is held.
    return PcmSound{std::shared_ptr<const int16_t>(samples, samples->data()), count};
}

std::vector<int16_t> Mixed(VoiceMixer& mixer, size_t count) {
    // The fill is not zero so that the checks for silence mean something: a Mix that added to the
    // buffer or left its tail alone would show 1234.
    std::vector<int16_t> out(count, 1234);  // whatever was in the device's buffer before
    mixer.Mix(out.data(), out.size());
    return out;
}
}  // namespace

TEST(VoiceMixer, OverlappingSoundsAddUpAtTheirVolumesAndClipAtSixteenBits) {
    struct Case {
        int16_t a, b;
        float volumeA, volumeB;
        int16_t expected;
    } cases[] = {
        {1000, 2000, 1.0f, 1.0f, 3000},
        {1000, 2000, 0.5f, 0.0f, 500},
        {30000, 10000, 1.0f, 1.0f, 32767},
        {-30000, -10000, 1.0f, 1.0f, -32768},
        {1000, 0, 2.0f, 1.0f, 1000},  // a volume over one plays at full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new mixer for each case: the voices hold 8 samples and 4 are pulled, so they would
        // still sound in the next case.
        VoiceMixer mixer;
        ASSERT_NE(mixer.Start(Constant(c.a, 8), c.volumeA, false), 0u);
        ASSERT_NE(mixer.Start(Constant(c.b, 8), c.volumeB, false), 0u);
        EXPECT_EQ(Mixed(mixer, 4), std::vector<int16_t>(4, c.expected));
    }
}

TEST(VoiceMixer, AOneShotEndsAndFreesItsChannelWhileALoopWrapsAround) {
    VoiceMixer mixer;
    const VoiceId once = mixer.Start(Constant(100, 3), 1.0f, false);
    auto looped = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{1, 2, 3});
    const VoiceId loop = mixer.Start(PcmSound{std::shared_ptr<const int16_t>(looped, looped->data()), 3}, 1.0f, true);
    // The one-shot adds 100 to the loop's first pass, then the loop goes on alone from its start.
    // It stops after 2, so the next pull begins with 3.
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{101, 102, 103, 1, 2}));
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{3, 1, 2, 3}));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(VoiceMixer, PausingHoldsEverySoundWhereItIsAndASoundStartedMeanwhileWaits) {
    VoiceMixer mixer;
    auto ramp = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{10, 20, 30, 40});
    const VoiceId voice = mixer.Start(PcmSound{std::shared_ptr<const int16_t>(ramp, ramp->data()), 4}, 1.0f, false);
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{10, 20}));
    mixer.SetPaused(true);
    const VoiceId later = mixer.Start(Constant(5, 2), 1.0f, false);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_TRUE(mixer.IsPlaying(later));
    mixer.SetPaused(false);
    // Both go on together: 30 + 5, 40 + 5, then silence as both run out.
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{35, 45, 0}));
}

TEST(VoiceMixer, EveryChannelBusyRefusesTheNextSoundAndAReusedChannelGetsANewId) {
    VoiceMixer mixer;
    std::vector<VoiceId> voices;
    // Looped, so that no channel frees itself before the refusals below.
    for (int i = 0; i < VoiceMixer::kChannels; ++i) voices.push_back(mixer.Start(Constant(1, 100), 1.0f, true));
    EXPECT_EQ(mixer.Start(Constant(1, 100), 1.0f, false), 0u);
    EXPECT_EQ(mixer.Start(PcmSound{}, 1.0f, false), 0u) << "an empty sound never plays";
    mixer.Stop(voices[3]);
    const VoiceId reused = mixer.Start(Constant(1, 100), 1.0f, false);
    ASSERT_NE(reused, 0u);
    EXPECT_NE(reused, voices[3]);
    EXPECT_FALSE(mixer.IsPlaying(voices[3]));
    mixer.SetVolume(voices[3], 0.0f);  // an old id reaches nothing
    // Each channel adds 1, the reused one included; had the old id's volume reached it, the sum
    // would be one less.
    EXPECT_EQ(Mixed(mixer, 1)[0], VoiceMixer::kChannels);
}
