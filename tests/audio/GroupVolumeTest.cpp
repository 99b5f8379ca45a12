// The player's music and effects volumes: each scales only its own sources, on the voices the
// backend plays, from the first sound on and while sounds play.
#include <gtest/gtest.h>

#include "audio/AudioHarness.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"

namespace {
struct Volumes {
    float music = 1, effects = 1;
};

// The player's volumes for the harness's lifetime.
class PlayerVolumes {
public:
    PlayerVolumes() {
        AudioSystem::SetGroupVolumes([this](AudioGroup g) { return g == AudioGroup::Music ? v.music : v.effects; });
    }
    ~PlayerVolumes() { AudioSystem::SetGroupVolumes(nullptr); }
    Volumes v;
};

const RecordingAudioBackend& Backend(const AudioHarness& h) {
    return dynamic_cast<const RecordingAudioBackend&>(h.audio->backend());
}
}  // namespace

TEST(GroupVolume, EachSourcePlaysAtItsVolumeTimesThePlayersVolumeForItsGroup) {
    const struct {
        bool music;
        float sourceVolume;
        float oneShotScale;  // 0: the main clip, else a one-shot at this scale
        Volumes player;
        float heard;
    } cases[] = {
        {true, 0.6f, 0, {0.5f, 1}, 0.3f},     // the level music at half the music volume
        {true, 0.6f, 0, {1, 0}, 0.6f},        // effects off leave the music alone
        {false, 1, 0.5f, {0, 0.8f}, 0.4f},    // a one-shot at half, effects at 0.8
        {false, 1, 1, {0.1f, 0}, 0},          // effects off silence it
        {false, 2, 0, {1, 0.5f}, 0.5f},       // a source above full is held at full first
        {true, 0.6f, 0, {7, 1}, 0.6f},        // a player volume out of range is held at full
    };
    for (const auto& c : cases) {
        AudioHarness h;
        PlayerVolumes volumes;
        volumes.v = c.player;
        AudioSource& s = h.Source("Source");
        s.music = c.music;
        s.volume = c.sourceVolume;
        s.loop = true;
        if (c.oneShotScale > 0) s.PlayOneShot(Resources::LoadAudioClip("Beep"), c.oneShotScale);
        else {
            s.clip = "Music";
            s.Play();
        }
        ASSERT_EQ(Backend(h).voices().size(), 1u);
        EXPECT_FLOAT_EQ(Backend(h).voices()[0].volume, c.heard) << "music " << c.music << " player " << c.player.music;
        EXPECT_FLOAT_EQ(h.audio->events().back().volume, c.heard);
    }
}

TEST(GroupVolume, AChangedPlayerVolumeReachesPlayingSoundsOfItsGroupWithinAFrame) {
    AudioHarness h;
    PlayerVolumes volumes;
    AudioSource& music = h.Source("Music");
    music.music = true;
    music.volume = 0.6f;
    music.clip = "Music";
    music.loop = true;
    music.Play();
    AudioSource& sword = h.Source("Sword");
    sword.PlayOneShot(Resources::LoadAudioClip("Beep"), 0.5f);
    h.Frames(1);
    const size_t before = h.audio->events().size();

    volumes.v.music = 0.25f;
    h.Frames(1);
    ASSERT_EQ(Backend(h).voices().size(), 2u);
    EXPECT_FLOAT_EQ(Backend(h).voices()[0].volume, 0.15f);
    EXPECT_FLOAT_EQ(Backend(h).voices()[1].volume, 0.5f) << "the effect keeps its volume";
    ASSERT_EQ(h.audio->events().size(), before + 1) << "one volume change, for the music only";
    EXPECT_EQ(h.audio->events().back().action, "volume");
    EXPECT_EQ(h.audio->events().back().source, "Music");

    volumes.v.effects = 0.5f;
    h.Frames(1);
    EXPECT_FLOAT_EQ(Backend(h).voices()[1].volume, 0.25f);
    h.Frames(3);
    EXPECT_EQ(h.audio->events().size(), before + 2) << "an unchanged volume records nothing more";
}
