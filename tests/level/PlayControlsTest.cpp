// The stick, the action buttons and the pause button under the in-level panels, in the real Level1
// with the player's own layout: every panel that stops play takes them all off the screen, and
// when play goes on they come back exactly as the settings laid them out, letting go of whatever
// a finger held when the panel came: the hero the stick steered halts and the block is lowered.
#include <functional>
#include <map>

#include "input_camera/HudFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
const char* const kButtons[] = {"Canvas/Attack1Button", "Canvas/Attack2Button", "Canvas/SpinButton",
                                "Canvas/JumpButton",    "Canvas/BlockButton",   "LevelPanels/PauseButton"};
const char* const kStick = "Canvas/JoystickPad";
constexpr float kScale = 720.0f / 1080.0f;  // the canvas's 1080 reference rows on the 720 of the screen

struct Look {
    Rect rect;
    float alpha;
};
}  // namespace

class PlayControlsTest : public HudTest {
public:
    // A fresh start of the level, with the settings in play and the save as given.
    void Restart(int lifes) {
        Time::SetTimeScale(1);
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        countdown = Obj("LevelPanels/Countdown").GetComponent<TimeScript>();
        panels = Obj("LevelPanels").GetComponent<PanelScript>();
        girl = Obj("GirlCage/Girl").GetComponent<GirlScript>();
        lose = Obj("GirlCage/Girl").GetComponent<Lose>();
        hero = Obj("Player").GetComponent<Hero>();
        SetSave(lifes, 1);
        Frames(1);
    }
    std::map<std::string, Look> Looks() {
        std::map<std::string, Look> out;
        for (const char* path : kButtons) out[path] = {ScreenRect(path), Obj(path).GetComponent<Image>()->color.a};
        out[kStick] = {ScreenRect(kStick), Obj(kStick).GetComponent<Image>()->color.a};
        return out;
    }
    // Taps every button where it lies now; how many of them clicked.
    int TapEveryButton() {
        int clicks = 0;
        std::vector<Ref<Button>> buttons;
        for (const char* path : kButtons) {
            buttons.emplace_back(Obj(path).GetComponent<Button>());
            buttons.back()->AddListener([&clicks] { ++clicks; });
        }
        // The pause button last: it freezes the level and covers the rest.
        for (const char* path : kButtons) Tap(Centre(path), 3);
        for (Ref<Button>& b : buttons)
            if (b) b->RemoveAllListeners();
        return clicks;
    }
};

TEST_F(PlayControlsTest, APanelThatStopsPlayTakesEveryPlayControlOffTheScreenAndTheyComeBackAsTheyWere) {
    // The player's hand: left-handed, larger, fainter, the attack button dragged up and in.
    SettingsFile::Change([](PlayerSettings& s) {
        s.leftHanded = true;
        s.controlScale = 1.15f;
        s.controlOpacity = 0.7f;
        s.layouts[AspectKey(kWidth, kHeight) + " left-handed"]["Attack1Button"] = Vector2(800, 520);
    });
    struct Case {
        const char* what;
        const char* panel;
        std::function<void(PlayControlsTest&)> open;
        std::function<void(PlayControlsTest&)> goOn;  // empty: play never goes on
    };
    auto die = [](PlayControlsTest& t) {
        t.hero->PlayerDead();
        t.Seconds(2.1f);
    };
    auto runOut = [](PlayControlsTest& t) {
        t.RunOutOfTime();
        t.Seconds(3.1f);
    };
    const Case cases[] = {
        {"pause", "LevelPanels/PauseMenuUI",
         [](PlayControlsTest& t) { t.Tap(t.Centre("LevelPanels/PauseButton"), 3); },
         [](PlayControlsTest& t) { t.Tap(t.Centre("LevelPanels/PauseMenuUI/ResumeButton"), 3); }},
        {"death, a life spent", "LevelPanels/GameLoseUI", die,
         [](PlayControlsTest& t) { t.Tap(t.Centre("LevelPanels/GameLoseUI/UseLifeButton"), 3); }},
        {"death, a video watched", "LevelPanels/GameLoseUI", die,
         [](PlayControlsTest& t) {
             t.panels->Rewarded();
             t.Tap(t.Centre("LevelPanels/CongratsUI/OKButton"), 3);
         }},
        {"time-up, a video watched", "LevelPanels/TimeUPUI", runOut,
         [](PlayControlsTest& t) {
             t.panels->Rewarded();
             t.Tap(t.Centre("LevelPanels/CongratsTimeGotUI/OKButton"), 3);
         }},
        {"win", "LevelPanels/WinningUI",
         [](PlayControlsTest& t) {
             t.girl->Winning();
             Hero::winning = true;
             t.Frames(1);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(1);
        const std::map<std::string, Look> before = Looks();
        const Look& attack = before.at("Canvas/Attack1Button");
        ASSERT_GT(before.at(kStick).rect.center().x, kWidth / 2.0f) << "the left hand's stick is on the right";
        ASSERT_NEAR(attack.rect.center().x, 800 * kScale, 0.5f) << "the attack button lies where it was dragged";
        ASSERT_NEAR(attack.rect.width, 240 * 1.15f * kScale, 0.5f) << "the size setting";
        ASSERT_NEAR(attack.alpha, 0xA8 / 255.0f * 0.7f, 1e-3f) << "the opacity setting";

        // The panel comes while one finger steers and another holds the block.
        const Vector2 pad = before.at(kStick).rect.center();
        Down(pad, 1);
        Move(pad + Vector2(Reach(), 0), 1);
        Down(before.at("Canvas/BlockButton").rect.center(), 2);
        ASSERT_TRUE(hero->anim->GetBool("attackblock"));
        c.open(*this);
        ASSERT_TRUE(Shown(c.panel));
        for (const auto& [path, look] : before) EXPECT_FALSE(Shown(path)) << path;
        Up(pad + Vector2(Reach(), 0), 1);
        Up(before.at("Canvas/BlockButton").rect.center(), 2);
        EXPECT_EQ(stick().inputVector, Vector3(0, 0, 0)) << "a hidden stick still steers";
        EXPECT_FALSE(hero->anim->GetBool("attackblock")) << "a hidden block button still holds the block";
        EXPECT_FALSE(Click("Canvas/Attack1Button"));

        if (!c.goOn) {
            EXPECT_TRUE(Click("LevelPanels/WinningUI/MenuButton"));
            continue;
        }
        c.goOn(*this);
        ASSERT_FALSE(Shown(c.panel));
        ASSERT_EQ(Time::timeScale(), 1);
        for (const auto& [path, look] : Looks()) {
            const Look& was = before.at(path);
            EXPECT_NEAR(look.rect.x, was.rect.x, 0.5f) << path;
            EXPECT_NEAR(look.rect.y, was.rect.y, 0.5f) << path;
            EXPECT_NEAR(look.rect.width, was.rect.width, 0.5f) << path;
            EXPECT_FLOAT_EQ(look.alpha, was.alpha) << path;
        }
        EXPECT_EQ(Obj("Canvas/JoystickPad/Knob").GetComponent<RectTransform>()->anchoredPosition, Vector2(0, 0));
        // The stick let go as a lifted finger does: the hero it was steering stands still.
        const Vector3 stood = hero->transform().position();
        Seconds(1);
        const Vector3 now = hero->transform().position();
        EXPECT_LT(glm::length(Vector2(now.x - stood.x, now.z - stood.z)), 0.1f) << "the hero slides on with no input";
        Down(pad, 1);
        Move(pad + Vector2(-Reach(), 0), 1);
        EXPECT_NEAR(stick().Horizontal(), -1.0f, 1e-3f) << "the stick steers again";
        Up(pad, 1);
        EXPECT_EQ(TapEveryButton(), 6) << "every button works again";
    }
}

TEST_F(PlayControlsTest, TheGirlsAndTheWinsCutScenesHideTheControlsAndTheMiniMapAndLetTheStickGo) {
    const char* const kMap = "MiniMap/MiniMapCamera";
    auto frameDrawn = [this] {
        for (Graphic* g : Obj("Canvas/MiniMapFrame").GetComponentsInChildren<Graphic>())
            if (g->color.a > 0) return true;
        return false;
    };
    struct Case {
        const char* what;
        std::function<void(PlayControlsTest&)> open;
    };
    const Case cases[] = {
        {"time-up, before its panel", [](PlayControlsTest& t) { t.RunOutOfTime(); t.Frames(1); }},
        {"win", [](PlayControlsTest& t) { t.girl->Winning(); t.Frames(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(1);
        ASSERT_TRUE(Shown(kMap));
        ASSERT_TRUE(frameDrawn());
        const Vector2 pad = Centre(kStick);
        Down(pad, 1);
        Move(pad + Vector2(Reach(), 0), 1);
        c.open(*this);
        EXPECT_FALSE(Shown("LevelPanels/TimeUPUI")) << "the panel is not what hid them";
        for (const char* path : kButtons) EXPECT_FALSE(Shown(path)) << path;
        EXPECT_FALSE(Shown(kMap));
        EXPECT_FALSE(frameDrawn());
        EXPECT_FALSE(Shown(kStick));
        EXPECT_EQ(stick().inputVector, Vector3(0, 0, 0)) << "a hidden stick still steers";
        Up(pad + Vector2(Reach(), 0), 1);
    }
    // Another chance brings the play camera back, and with it what the cut-scene took.
    Restart(1);
    RunOutOfTime();
    Frames(1);
    lose->RevertLose();
    Frames(1);
    for (const char* path : kButtons) EXPECT_TRUE(Shown(path)) << path;
    EXPECT_TRUE(Shown(kMap));
    EXPECT_TRUE(frameDrawn());
    EXPECT_TRUE(Shown(kStick));
}
