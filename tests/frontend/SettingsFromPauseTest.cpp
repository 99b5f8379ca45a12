// The settings panel over a paused level: reached from the pause panel, the level waits behind it
// and the music volume reaches the level's music as the slider moves.
#include "SettingsHarness.hpp"
#include "level/Level1Fixture.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"

namespace {
const std::string kPanel = "LevelPanels/SettingsPanel";
const std::string kMusicSlider = kPanel + "/Card/MusicRow/Slider";
}  // namespace

class SettingsFromPauseTest : public SettingsHarness<Level1Test> {
public:
    // What the backend plays each voice of the level music at (its bed and two layers), and the
    // marsh's loops, which play at the effects volume.
    std::vector<float> LoopVolumes(bool music = true) {
        std::vector<float> out;
        const auto& backend = dynamic_cast<const RecordingAudioBackend&>(engine->GetSubsystem<AudioSystem>()->backend());
        for (const auto& v : backend.voices())
            if (v.loop && v.clip.name().starts_with("LevelMusic") == music) out.push_back(v.volume);
        return out;
    }
};

TEST_F(SettingsFromPauseTest, ThePausePanelOpensTheSettingsAndTheLevelWaitsPausedBehindThem) {
    EXPECT_EQ(LoopVolumes(), std::vector<float>(3, 0.6f));
    const std::vector<float> marsh = LoopVolumes(false);
    EXPECT_EQ(marsh.size(), 3u);
    Tap("LevelPanels/PauseButton");
    ASSERT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    ASSERT_EQ(Time::timeScale(), 0);
    Tap("LevelPanels/PauseMenuUI/SettingsButton");
    ASSERT_TRUE(Shown(kPanel));

    DragAndHold(OnTrack(kMusicSlider, 0.95f), OnTrack(kMusicSlider, 0.5f));
    ASSERT_EQ(LoopVolumes().size(), 3u);
    for (float v : LoopVolumes()) EXPECT_NEAR(v, 0.3f, 0.01f) << "heard while the slider moves";
    EXPECT_EQ(LoopVolumes(false), marsh) << "the marsh is no music";
    Touch(TouchPhase::Ended, OnTrack(kMusicSlider, 0.5f));
    Frames(1);
    EXPECT_NEAR(Stored().musicVolume, 0.5f, 0.01f);
    EXPECT_EQ(Stored().effectsVolume, 1);

    // The pause key lies under the panel and does nothing; the back key closes only the settings.
    Key("escape");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(engine->scene()->name(), "Level1");
    Tap("LevelPanels/PauseMenuUI/ResumeButton");
    EXPECT_EQ(Time::timeScale(), 1);
    for (float v : LoopVolumes()) EXPECT_NEAR(v, 0.3f, 0.01f) << "the music stays at the chosen volume";
}
