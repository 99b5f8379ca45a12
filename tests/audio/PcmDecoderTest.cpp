/*
 * Decodes WAV clips built in memory and checks sample counts, levels and refusals. A clip already
 * in the device's rate and mono 16-bit form is used in place; another shape is converted first.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioHarness.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/PcmDecoder.hpp"
#include "platform/audio/SdlAudioBackend.hpp"

TEST(PcmDecoder, AWavInTheDevicesShapePlaysFromTheFileItselfAndOthersAreConverted) {
    constexpr int kRate = SdlAudioBackend::kRate;
    std::string error;
    const AudioClip same("Same", ToneWav(kRate, 1, 300, 1000));
    auto inPlace = PcmDecoder::Decode(same, kRate, error);
    ASSERT_TRUE(inPlace) << error;
    EXPECT_EQ(inPlace->count, 300u);
    const char* file = same.bytes().data();
    const char* first = reinterpret_cast<const char*>(inPlace->samples.get());
    // The sample pointer must fall inside the clip's own bytes, which a converted or copied buffer
    // would not.
    EXPECT_TRUE(first >= file && first < file + same.bytes().size()) << "no second copy of the samples";
    EXPECT_EQ(inPlace->samples.get()[299], 1000);

    // Twice the rate in stereo: half as many samples, one channel, the same level.
    const AudioClip stereo("Stereo", ToneWav(2 * kRate, 2, 2000, 1000));
    auto converted = PcmDecoder::Decode(stereo, kRate, error);
    ASSERT_TRUE(converted) << error;
    // Some slack is left for resampling at the ends, and the level is read in the middle, away
    // from them.
    EXPECT_NEAR(static_cast<double>(converted->count), 1000.0, 4.0);
    EXPECT_NEAR(converted->samples.get()[converted->count / 2], 1000, 8);
}

TEST(PcmDecoder, AFileThatIsNoSoundIsRefusedWithAReasonAndAShortFileKeepsWhatItHolds) {
    std::string error;
    for (const char* bytes : {"", "RIFF0000WAVE", "OggS not really", "plain text"}) {
        SCOPED_TRACE(bytes);
        // Cleared each round so a reason left by the previous text cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(PcmDecoder::Decode(AudioClip("Bad", bytes), SdlAudioBackend::kRate, error));
        EXPECT_FALSE(error.empty());
    }
    // The header claims 300 samples; the file stops after 100 of them.
    std::string cut = ToneWav(SdlAudioBackend::kRate, 1, 300, 7);
    // Keeps the 44-byte header and 200 bytes of data, which is 100 samples of two bytes.
    cut.resize(44 + 200);
    auto sound = PcmDecoder::Decode(AudioClip("Cut", cut), SdlAudioBackend::kRate, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->count, 100u);
}
