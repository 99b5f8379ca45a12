/*
 * Loads the game's real sounds by name from the asset folder and checks their WAV header fields
 * and lengths.
 */
#include <gtest/gtest.h>

#include "audio/AudioHarness.hpp"

namespace {
// Reads two bytes, low byte first: 0x10 0x00 gives 16. The unsigned casts keep bytes from 0x80 up
// from sign-extending into the high bits.
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
}  // namespace

TEST(GeneratedSounds, EverySoundTheGameNamesIsAShortMonoWavAndTheLevelMusicIsLong) {
    Application::SetAssetsPath(QM_ASSET_DIR);
    // Drops clips cached from another assets folder, so the loads below read this one.
    Resources::ClearAudioClipCache();
    const char* names[] = {"Emptysword", "triggersword", "3601", "PlayerGut", "Playerheyyyy", "BlockSound",
                           "BloodSfx", "EnemyAwake", "ZbruteDead", "bruteGut", "bruteAlert", "ZmaleDead",
                           "ZmaleGut", "ZmaleAlert", "ZpoliceDead", "ZpoliceGut", "ZPoliceAlert", "ZgirlDead",
                           "ZgirlGut", "ZGirlAlert", "GateBlood", "WinningMusic", "SSbtn", "ClickSoundLeftRight",
                           "ClickSoundLevelBtn"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto clip = Resources::LoadAudioClip(name);
        ASSERT_TRUE(clip);
        // With the fmt chunk first, its fields start at byte 20: the channel count is at 22 and
        // the bits per sample at 34.
        EXPECT_EQ(Le16(clip->bytes(), 22), 1) << "mono";
        EXPECT_EQ(Le16(clip->bytes(), 34), 16) << "16-bit";
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 6.0f);
    }
    auto music = Resources::LoadAudioClip("LevelMusic");
    ASSERT_TRUE(music);
    EXPECT_GT(music->length(), 10.0f);
}
