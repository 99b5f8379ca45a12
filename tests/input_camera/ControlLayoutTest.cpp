// The on-screen controls fitted to the player's hand in the real Level1: the left hand mirrors
// them, size and opacity follow the settings at level start and when they change, and a control
// the player dragged in the layout mode keeps working its own operation where it now lies.
#include <cmath>
#include <deque>
#include <map>
#include <vector>

#include "HudFixture.hpp"
#include "input_camera/Toucham.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

namespace {
const char* const kControls[] = {"JoystickPad", "Attack1Button", "Attack2Button", "SpinButton", "JumpButton",
                                 "BlockButton"};

std::string Path(const char* control) { return std::string("Canvas/") + control; }

void ExpectNearRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.5f) << what;
    EXPECT_NEAR(got.y, want.y, 0.5f) << what;
    EXPECT_NEAR(got.width, want.width, 0.5f) << what;
    EXPECT_NEAR(got.height, want.height, 0.5f) << what;
}
}  // namespace

class ControlLayoutTest : public HudTest {
public:
    // Counts the clicks of one button as the UI routes them (after its bound operation ran).
    int& CountClicks(const std::string& path) {
        clicks_.push_back(0);
        int& n = clicks_.back();
        Obj(path).GetComponent<Button>()->AddListener([&n] { ++n; });
        return n;
    }
    // Loads the level again, as the next level start does.
    void Restart() {
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        hero = Obj("Player").GetComponent<Hero>();
        Frames(1);
    }

private:
    std::deque<int> clicks_;
};

TEST_F(ControlLayoutTest, LeftHandedMirrorsEveryControlAndTheyStillWork) {
    std::map<std::string, Rect> right;
    for (const char* c : kControls) right[c] = ScreenRect(Path(c));
    ASSERT_LT(right["JoystickPad"].center().x, kWidth / 2.0f) << "the stick starts on the left";

    SettingsFile::Change([](PlayerSettings& s) { s.leftHanded = true; });
    // What lies on the left already (the mini-map, the advert banner) keeps its place: a mirrored
    // control that would cover it steps up or down off it.
    std::vector<Rect> keptClear = {Rect::FromCorners(ScreenRect("Canvas/MiniMapFrame/Left").min(),
                                                     ScreenRect("Canvas/MiniMapFrame/Right").max())};
    if (engine->scene()->FindByPath("AdvertBanner/Strip")) keptClear.push_back(ScreenRect("AdvertBanner/Strip"));
    // One that cannot keep clear at its size is drawn smaller, about the same mirrored centre.
    int steppedAside = 0;
    for (const char* c : kControls) {
        const Rect& r = right[c];
        const Rect now = ScreenRect(Path(c));
        EXPECT_NEAR(now.center().x, kWidth - r.center().x, 0.5f) << c;
        EXPECT_LE(now.width, r.width + 0.5f) << c;
        for (const Rect& k : keptClear)
            EXPECT_FALSE(now.xMin() < k.xMax() && k.xMin() < now.xMax() && now.yMin() < k.yMax() && k.yMin() < now.yMax())
                << c << " covers something kept clear";
        if (std::fabs(now.center().y - r.center().y) > 0.5f) ++steppedAside;
    }
    EXPECT_GT(steppedAside, 0) << "on this wide screen the spin button meets the mini-map";

    // The stick on the right steers without turning the view; a swipe on the left turns it.
    Toucham& view = *engine->scene()->FindByPath("MainCamera")->GetComponent<Toucham>();
    const float yaw = view.xAngle;
    const Vector2 pad = Centre("Canvas/JoystickPad");
    Down(pad);
    Move(pad + Vector2(Reach(), 0));
    EXPECT_NEAR(stick().Horizontal(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view.xAngle, yaw) << "steering on the right swung the view";
    Up(pad);
    Drag({kWidth * 0.3f, kHeight * 0.5f}, {kWidth * 0.4f, kHeight * 0.5f}, 1);
    EXPECT_GT(view.xAngle, yaw + 5.0f) << "a swipe on the left half did not turn the view";
    int& attacks = CountClicks("Canvas/Attack1Button");
    Tap(Centre("Canvas/Attack1Button"));
    EXPECT_EQ(attacks, 1);
    EXPECT_LT(Centre("Canvas/Attack1Button").x, kWidth / 2.0f);

    SettingsFile::Change([](PlayerSettings& s) { s.leftHanded = false; });
    for (const char* c : kControls) ExpectNearRect(ScreenRect(Path(c)), right[c], std::string(c) + " back on the right");
}

TEST_F(ControlLayoutTest, SizeAndOpacityApplyAtLevelStartAndWhenChanged) {
    const Rect before = ScreenRect("Canvas/Attack1Button");
    const float alpha = Obj("Canvas/Attack1Button").GetComponent<Image>()->color.a;
    SettingsFile::Change([](PlayerSettings& s) {
        s.controlScale = 1.2f;
        s.controlOpacity = 0.5f;
    });
    EXPECT_NEAR(ScreenRect("Canvas/Attack1Button").width, before.width * 1.2f, 0.5f);
    EXPECT_NEAR(ScreenRect("Canvas/Attack1Button").center().x, before.center().x, 0.5f) << "it grows about its centre";
    EXPECT_NEAR(Obj("Canvas/Attack1Button").GetComponent<Image>()->color.a, alpha * 0.5f, 1e-3f);
    EXPECT_NEAR(Obj("Canvas/Attack1Button/Icon").GetComponent<Image>()->color.a, 0.5f, 1e-3f) << "its icon too";

    // The next level start reads the settings file.
    SettingsFile::Forget();
    Restart();
    EXPECT_NEAR(ScreenRect("Canvas/Attack1Button").width, before.width * 1.2f, 0.5f);
    EXPECT_NEAR(Obj("Canvas/Attack1Button").GetComponent<Image>()->color.a, alpha * 0.5f, 1e-3f);

    // A bigger stick measures the finger on its bigger pad: half its (wider) reach is half way.
    const Vector2 pad = Centre("Canvas/JoystickPad");
    Down(pad + Vector2(0, Reach() * 0.5f));
    EXPECT_NEAR(stick().inputVector.z, 0.5f, 1e-3f);
    Up(pad);
}

TEST_F(ControlLayoutTest, AMovedControlStillWorksItsOwnOperationWhereItNowLies) {
    const Vector2 oldAttack = Centre("Canvas/Attack1Button");
    const Vector2 oldPad = Centre("Canvas/JoystickPad");
    layout().MoveControls();
    Frames(1);
    ASSERT_TRUE(Shown("Canvas/LayoutMode"));

    // The player drags the attack button up and left, over the jump button on the way, and the
    // stick to the screen's middle.
    const Vector2 newAttack = oldAttack + Vector2(-330, 220);
    Drag(oldAttack + Vector2(10, -5), newAttack + Vector2(10, -5));  // gripped off its centre
    const Vector2 newPad{kWidth * 0.5f, 300};
    Drag(oldPad, newPad);
    EXPECT_NEAR(Centre("Canvas/Attack1Button").x, newAttack.x, 0.5f);
    EXPECT_NEAR(Centre("Canvas/Attack1Button").y, newAttack.y, 0.5f);
    EXPECT_NEAR(Centre("Canvas/JoystickPad").x, newPad.x, 0.5f);
    EXPECT_EQ(stick().inputVector, Vector3(0, 0, 0)) << "dragging the stick in the layout mode steers nothing";

    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    EXPECT_FALSE(Shown("Canvas/LayoutMode"));
    const auto& kept = SettingsFile::Current().layouts.at(layout().LayoutKey());
    EXPECT_EQ(kept.count("Attack1Button"), 1u);
    EXPECT_EQ(kept.count("JoystickPad"), 1u);
    EXPECT_EQ(kept.count("SpinButton"), 0u) << "controls left alone keep the level's place";

    // Touches on the moved controls work them; the old places do nothing any more.
    int& attacks = CountClicks("Canvas/Attack1Button");
    Tap(oldAttack);
    Frames(3);
    EXPECT_EQ(attacks, 0);
    EXPECT_FALSE(hero->anim->currentStateName().starts_with("attack1"));
    Tap(newAttack);
    Frames(3);
    EXPECT_EQ(attacks, 1);
    // Early in the level a first attack counts as the quick second press of its combo.
    EXPECT_TRUE(hero->anim->currentStateName().starts_with("attack1")) << hero->anim->currentStateName();
    Down(newPad + Vector2(-Reach(), 0));
    EXPECT_NEAR(stick().Horizontal(), -1.0f, 1e-3f);
    Up(newPad);
    Down(oldPad + Vector2(Reach(), 0));
    EXPECT_EQ(stick().inputVector, Vector3(0, 0, 0)) << "the stick's old place is the level now";
    Up(oldPad);

    // Kept for this screen shape at the next level start; another shape has the level's layout.
    SettingsFile::Forget();
    Restart();
    EXPECT_NEAR(Centre("Canvas/Attack1Button").x, newAttack.x, 0.5f);
    Screen::SetSize(1024, 768);
    Restart();
    EXPECT_GT(Centre("Canvas/Attack1Button").x, 1024 / 2.0f);
}

TEST_F(ControlLayoutTest, ADraggedControlStaysInsideTheSafeAreaAndResetPutsItBack) {
    Screen::SetSafeInsets({90, 0, 60, 30});
    Restart();
    const Rect level = ScreenRect("Canvas/JumpButton");
    layout().MoveControls();
    Frames(1);
    const Rect safe = Screen::safeArea();
    Drag(Centre("Canvas/JumpButton"), {kWidth + 400.0f, kHeight * 0.75f});
    EXPECT_NEAR(ScreenRect("Canvas/JumpButton").xMax(), safe.xMax(), 0.5f);
    Drag(Centre("Canvas/JumpButton"), {kWidth * 0.5f, -300});
    EXPECT_NEAR(ScreenRect("Canvas/JumpButton").yMin(), safe.yMin(), 0.5f);

    Tap(Centre("Canvas/LayoutMode/ResetButton"));
    ExpectNearRect(ScreenRect("Canvas/JumpButton"), level, "reset");
    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    EXPECT_EQ(SettingsFile::Current().layouts.count(AspectKey(kWidth, kHeight)), 0u) << "nothing moved, nothing kept";
}

TEST_F(ControlLayoutTest, TheSettingsPanelOpensTheLayoutModeOverTheLevelAndLooksDisabledWithAReasonWithoutOne) {
    const char* const move = "LevelPanels/SettingsPanel/Card/MoveControlsSlot/MoveControlsButton";
    ASSERT_TRUE(Click("LevelPanels/PauseButton"));
    ASSERT_TRUE(Click("LevelPanels/PauseMenuUI/SettingsButton"));
    Frames(1);
    ASSERT_TRUE(Obj(move).GetComponent<Button>()->interactable);
    EXPECT_FALSE(Shown("LevelPanels/SettingsPanel/Card/MoveControlsReason")) << "it works: nothing to explain";
    for (const char* c : kControls) ASSERT_FALSE(Shown(Path(c))) << c << " under the pause panel";
    Tap(Centre(move));
    EXPECT_TRUE(Shown("Canvas/LayoutMode"));
    for (const char* c : kControls) EXPECT_TRUE(Shown(Path(c))) << c << " to be moved";
    EXPECT_GT(Obj("Canvas").GetComponent<Canvas>()->sortingOrder, Obj("LevelPanels").GetComponent<Canvas>()->sortingOrder)
        << "the controls lie above the panels while they are moved";
    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    EXPECT_FALSE(Shown("Canvas/LayoutMode"));
    EXPECT_TRUE(Shown("LevelPanels/SettingsPanel")) << "back on the settings panel";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the level stays paused";
    for (const char* c : kControls) EXPECT_FALSE(Shown(Path(c))) << c << " back under the pause panel";

    // The start screen has no controls to move.
    ASSERT_TRUE(engine->LoadSceneNow("StartScreen"));
    Frames(1);
    ASSERT_TRUE(Click("Canvas/SettingsButton"));
    Frames(1);
    EXPECT_FALSE(Obj("Canvas/SettingsPanel/Card/MoveControlsSlot/MoveControlsButton").GetComponent<Button>()->interactable);
    EXPECT_TRUE(Shown("Canvas/SettingsPanel/Card/MoveControlsReason")) << "a greyed button says where it works";
}
