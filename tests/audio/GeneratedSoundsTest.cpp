/*
 * Checks the sound files in the game's asset folder for format, length and balanced loudness.
 * Format checks load clips through the resource cache; loudness and length-in-beats checks read
 * the samples straight from the WAV files. Sounds are compared within the groups of one table,
 * while the level music is measured as the sum of its looping layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "Loudness.hpp"
#include "Wav.hpp"
#include "audio/AudioHarness.hpp"

namespace {
// Goes through unsigned char because a plain char may be signed: bytes 80 00 must give 128, not a
// sign-extended FF80. The caller ensures that at + 1 is inside the string.
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

Samples Generated(const std::string& name) {
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // reported and the caller still gets a result, perhaps an empty one.
    Samples s;
    EXPECT_TRUE(ReadWav(std::string(QM_ASSET_DIR) + "/sounds/" + name + ".wav", s)) << name;
    return s;
}

// The level music as it plays: the bed and its layers looped together for `seconds`.
Samples LevelMusicPlayed(float seconds) {
    const Samples layers[] = {Generated("LevelMusic"), Generated("LevelMusicTune"), Generated("LevelMusicBells")};
    // Each layer wraps at its own length and is added at full level. An empty layer is skipped,
    // since the remainder by zero would be undefined.
    Samples out(static_cast<size_t>(seconds * kRate), 0.0f);
    for (const Samples& layer : layers)
        for (size_t i = 0; i < out.size() && !layer.empty(); ++i) out[i] += layer[i % layer.size()];
    return out;
}

// Sounds a player hears side by side, which must not jump out of each other.
const std::map<std::string, std::vector<std::string>> kKinds = {
    {"cries", {"PlayerGut", "Playerheyyyy", "EnemyAwake", "ZbruteDead", "bruteGut", "bruteAlert", "ZmaleDead",
               "ZmaleGut", "ZmaleAlert", "ZpoliceDead", "ZpoliceGut", "ZPoliceAlert", "ZgirlDead", "ZgirlGut",
               "ZGirlAlert"}},
    {"blows", {"triggersword", "BlockSound", "BloodSfx", "GateBlood"}},
    {"swings", {"Emptysword", "3601"}},
    {"clicks", {"SSbtn", "ClickSoundLeftRight", "ClickSoundLevelBtn"}},
    {"steps", {"StepBoards", "StepMud", "StepStone"}},
    {"marsh beds", {"MarshWind", "MarshWater", "MarshFrogs"}},
};
}  // namespace

TEST(GeneratedSounds, EverySoundTheGameNamesIsAShortMonoWavAndTheLevelMusicIsLong) {
    Application::SetAssetsPath(QM_ASSET_DIR);
    // Drops clips cached under another assets folder, so every name is looked up in this one.
    Resources::ClearAudioClipCache();
    for (const auto& [kind, names] : kKinds)
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            auto clip = Resources::LoadAudioClip(name);
            ASSERT_TRUE(clip);
            // In a plain WAV header the channel count is at byte 22 and the bits per sample at
            // byte 34.
            EXPECT_EQ(Le16(clip->bytes(), 22), 1) << "mono";
            EXPECT_EQ(Le16(clip->bytes(), 34), 16) << "16-bit";
            EXPECT_GT(clip->length(), 0.02f);
            EXPECT_LT(clip->length(), 8.0f);
        }
    for (const char* name : {"WinningMusic", "LevelMusic", "LevelMusicTune", "LevelMusicBells"})
        EXPECT_TRUE(Resources::LoadAudioClip(name)) << name;
}

TEST(GeneratedSounds, SoundsOfOneKindAreWithinThreeDecibelsOfEachOtherAndNoneClips) {
    for (const auto& [kind, names] : kKinds) {
        SCOPED_TRACE(kind);
        // Start values outside the expected range, so the first sound replaces both: loudness of
        // -18 and -16 leaves a spread of 2.
        float quietest = 0, loudest = -100;
        for (const std::string& name : names) {
            const Samples s = Generated(name);
            const float lufs = IntegratedLoudness(s, kRate);
            EXPECT_LE(PeakDb(s), -1.0f) << name << " reaches full scale";
            EXPECT_GT(lufs, -40.0f) << name << " is all but silent";
            quietest = std::min(quietest, lufs);
            loudest = std::max(loudest, lufs);
        }
        EXPECT_LE(loudest - quietest, 3.0f);
    }
    // The two pieces of music, the level's as its layers sound together.
    const float level = IntegratedLoudness(LevelMusicPlayed(30), kRate);
    const float win = IntegratedLoudness(Generated("WinningMusic"), kRate);
    EXPECT_LE(std::fabs(level - win), 3.0f) << "level music " << level << " LUFS, winning music " << win;
    // Peaks depend on how the loops line up, so this covers far more time than the loudness
    // measurement.
    EXPECT_LE(PeakDb(LevelMusicPlayed(150)), -1.0f) << "the layers add up past full scale";
}

TEST(GeneratedSounds, TheLevelMusicLayersComeBackIntoStepOnlyAfterTwoMinutes) {
    size_t period = 1;
    for (const char* name : {"LevelMusic", "LevelMusicTune", "LevelMusicBells"}) {
        const size_t length = Generated(name).size();
        ASSERT_GT(length, 0u) << name;
        // Length of one beat in samples at 98 beats a minute. The multiplication comes first
        // because 60 / 98 alone is 0 in integers.
        EXPECT_EQ(length % (kRate * 60 / 98), 0u) << name << " is not a whole number of beats";
        // Loops meet again at the least common multiple of their lengths: 4 s and 6 s would meet
        // after 12 s.
        period = std::lcm(period, length);
    }
    EXPECT_GE(static_cast<double>(period) / kRate, 120.0);
}
