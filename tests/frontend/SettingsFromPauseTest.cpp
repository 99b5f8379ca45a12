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
    // What the backend plays each looping voice at (the level music is the level's only loop).
    std::vector<float> LoopVolumes() {
        std::vector<float> out;
        const auto& backend = dynamic_cast<const RecordingAudioBackend&>(engine->GetSubsystem<AudioSystem>()->backend());
        for (const auto& v : backend.voices())
            if (v.loop) out.push_back(v.volume);
        return out;
    }
};

TEST_F(SettingsFromPauseTest, ThePausePanelOpensTheSettingsAndTheLevelWaitsPausedBehindThem) {
    EXPECT_EQ(LoopVolumes(), std::vector<float>{0.6f});
    Tap("LevelPanels/PauseButton");
    ASSERT_TRUE(Shown("LevelPanels/PauseMenuUI"));
    ASSERT_EQ(Time::timeScale(), 0);
    Tap("LevelPanels/PauseMenuUI/SettingsButton");
    ASSERT_TRUE(Shown(kPanel));

    DragAndHold(OnTrack(kMusicSlider, 0.95f), OnTrack(kMusicSlider, 0.5f));
    ASSERT_EQ(LoopVolumes().size(), 1u);
    EXPECT_NEAR(LoopVolumes()[0], 0.3f, 0.01f) << "heard while the slider moves";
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
    EXPECT_NEAR(LoopVolumes()[0], 0.3f, 0.01f) << "the music stays at the chosen volume";
}
