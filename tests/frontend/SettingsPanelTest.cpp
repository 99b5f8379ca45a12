// The settings panel on the start screen, worked by taps, drags, keys and the pad.
#include "FrontendHarness.hpp"
#include "SettingsHarness.hpp"
#include "frontend/SettingsPanel.hpp"
#include "platform/ui/UiRaycaster.hpp"

namespace {
const std::string kPanel = "Canvas/SettingsPanel";
// Built from kPanel, so it must stay below it: strings at namespace scope in one file are
// initialised in the order they are written.
const std::string kCard = kPanel + "/Card";
std::string SliderOf(const std::string& row) { return kCard + "/" + row + "/Slider"; }
}  // namespace

// The harness wraps FrontendTest, so the phone-shaped screen is set and old settings are forgotten
// before the frontend is set up.
class SettingsPanelTest : public SettingsHarness<FrontendTest> {
public:
    // Has to return void for ASSERT_TRUE, which on failure leaves this helper but not the test
    // that called it.
    void OpenFromTheStartScreen() {
        Load("StartScreen");
        Frames(1);
        Tap("Canvas/SettingsButton");
        ASSERT_TRUE(Shown(kPanel));
    }
    // The reference points into the loaded scene, so fetch it again after another Load.
    Slider& SliderAt(const std::string& row) { return Get<Slider>(SliderOf(row)); }
    std::string Label(const std::string& path) { return Get<Text>(path).text; }
    // The focus frame is shown round the object (centred on it, a little larger).
    void ExpectFocusOn(const std::string& path) {
        ASSERT_TRUE(Shown(kCard + "/FocusFrame"));
        const Rect frame = ScreenRect(kCard + "/FocusFrame"), row = ScreenRect(path);
        EXPECT_NEAR(frame.center().x, row.center().x, 0.5f) << path;
        EXPECT_NEAR(frame.center().y, row.center().y, 0.5f) << path;
        EXPECT_GT(frame.width, row.width) << path;
        EXPECT_GT(frame.height, row.height) << path;
    }
};

TEST_F(SettingsPanelTest, TheStartScreensSettingsButtonOpensThePanelAndDoneOrTheBackKeyClosesIt) {
    Load("StartScreen");
    Frames(1);
    EXPECT_FALSE(Shown(kPanel));
    Tap("Canvas/SettingsButton");
    EXPECT_TRUE(Shown(kPanel));
    // The backdrop takes a tap meant for PLAY under it: the screen stays.
    Tap("Canvas/PlayButton");
    // Play would change the scene after 0.2 s, so half a second shows that the tap never reached
    // it.
    Seconds(0.5f);
    EXPECT_EQ(SceneName(), "StartScreen");
    Tap(kCard + "/DoneButton");
    EXPECT_FALSE(Shown(kPanel));
    // Going back closes only the panel: the quit dialog under it stays shut.
    for (const char* back : {"escape", "ac back", "pad b"}) {
        Tap("Canvas/SettingsButton");
        ASSERT_TRUE(Shown(kPanel)) << back;
        Key(back);
        EXPECT_FALSE(Shown(kPanel)) << back;
        EXPECT_FALSE(Shown("Canvas/QuitPanel")) << back;
    }
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

TEST_F(SettingsPanelTest, DraggingASliderChangesItsSettingAtOnceAndWritesItWhenLetGo) {
    // Each row names its setting by a member pointer, so one loop can read the same field from the
    // settings in play and from the file. The label is the value in percent: 1.05 reads "105%".
    const struct {
        const char* row;
        float PlayerSettings::*field;
        float atHalf;  // the setting with the handle in the middle of the track
        const char* label;
    } cases[] = {
        {"MusicRow", &PlayerSettings::musicVolume, 0.5f, "50%"},
        {"EffectsRow", &PlayerSettings::effectsVolume, 0.5f, "50%"},
        {"DeadZoneRow", &PlayerSettings::deadZone, 0.25f, "25%"},
        {"SizeRow", &PlayerSettings::controlScale, 1.05f, "105%"},
        {"OpacityRow", &PlayerSettings::controlOpacity, 0.65f, "65%"},
    };
    OpenFromTheStartScreen();
    for (const auto& c : cases) {
        const std::string slider = SliderOf(c.row);
        // Read anew for each row, just before its drag, as the value that must still be in the
        // file while the finger is down.
        const float before = Stored().*c.field;
        // The finger lands at 0.95 and moves in four steps through 0.8375, 0.725 and 0.6125 to
        // 0.5, where it stays down.
        DragAndHold(OnTrack(slider, 0.95f), OnTrack(slider, 0.5f));
        EXPECT_NEAR(SettingsFile::Current().*c.field, c.atHalf, 0.01f) << c.row << ": in play while held";
        EXPECT_EQ(Stored().*c.field, before) << c.row << ": not written while held";
        EXPECT_FLOAT_EQ(Get<RectTransform>(slider + "/Handle").localScale().x, SliderAt(c.row).pressedScale)
            << c.row << ": the handle grows under the thumb";
        EXPECT_EQ(Label(kCard + "/" + c.row + "/Value"), c.label);
        Touch(TouchPhase::Ended, OnTrack(slider, 0.5f));
        Frames(1);
        EXPECT_NEAR(Stored().*c.field, c.atHalf, 0.01f) << c.row << ": written once let go";
        EXPECT_FLOAT_EQ(Get<RectTransform>(slider + "/Handle").localScale().x, 1) << c.row;
        // The handle's anchor is its place along the track, from 0 to 1, so the middle is 0.5
        // whatever range the setting has.
        EXPECT_NEAR(Get<RectTransform>(slider + "/Handle").anchorMin.x, 0.5f, 0.01f) << c.row;
    }
    // A drag past the end stops at the end of the range.
    DragAndHold(OnTrack(SliderOf("SizeRow"), 0.5f), OnTrack(SliderOf("SizeRow"), 3.0f));
    // Lets go three track widths from the left end, far outside the slider, and the drag must
    // still end and be written.
    Touch(TouchPhase::Ended, OnTrack(SliderOf("SizeRow"), 3.0f));
    Frames(1);
    EXPECT_FLOAT_EQ(Stored().controlScale, PlayerSettings::kMaxControlScale);
}

TEST_F(SettingsPanelTest, ADisabledSliderLooksDimAndTakesNoDrag) {
    OpenFromTheStartScreen();
    Slider& music = SliderAt("MusicRow");
    // A copy taken before the slider is disabled, to compare the dimmed colour with.
    const Color handle = Get<Image>(SliderOf("MusicRow") + "/Handle").color;
    music.interactable = false;
    Frames(1);
    EXPECT_LT(Get<Image>(SliderOf("MusicRow") + "/Handle").color.a, handle.a);
    DragAndHold(OnTrack(SliderOf("MusicRow"), 0.9f), OnTrack(SliderOf("MusicRow"), 0.1f));
    Touch(TouchPhase::Ended, OnTrack(SliderOf("MusicRow"), 0.1f));
    EXPECT_EQ(SettingsFile::Current().musicVolume, 1);
    // The data folder is fresh, so a missing file proves that nothing was written, not even an
    // unchanged value.
    EXPECT_FALSE(Application::FileExists(SettingsFile::Path()));
}

TEST_F(SettingsPanelTest, EachTapOnTheLeftHandedSwitchFlipsItAndIsWrittenAtOnce) {
    OpenFromTheStartScreen();
    const std::string toggle = kCard + "/LeftHandedRow/Switch";
    // Starts from the default, off, so three taps give on, off, on and cover both directions.
    for (const bool on : {true, false, true}) {
        Tap(toggle);
        EXPECT_EQ(SettingsFile::Current().leftHanded, on);
        EXPECT_EQ(Stored().leftHanded, on);
        EXPECT_EQ(Label(kCard + "/LeftHandedRow/State"), on ? "On" : "Off");
        EXPECT_EQ(Get<RectTransform>(toggle + "/Knob").anchorMin.x, on ? 1 : 0) << "the knob slides to its end";
    }
}

TEST_F(SettingsPanelTest, ThePanelShowsTheStoredSettingsAndResetBringsBackEveryDefault) {
    PlayerSettings s;
    s.musicVolume = 0.2f;
    s.deadZone = 0.4f;
    s.leftHanded = true;
    // The harness's 1560x720 screen has this shape: 1560 / 720 equals 19.5 / 9.
    s.layouts["19.5:9"]["JoystickPad"] = {1, 2};
    // Applied before the panel opens, so the sliders and labels must take their first values from
    // here and not from the defaults.
    SettingsFile::Apply(s);
    OpenFromTheStartScreen();
    EXPECT_FLOAT_EQ(SliderAt("MusicRow").value, 0.2f);
    EXPECT_FLOAT_EQ(SliderAt("DeadZoneRow").value, 0.4f);
    EXPECT_EQ(Label(kCard + "/MusicRow/Value"), "20%");
    EXPECT_TRUE(Get<Toggle>(kCard + "/LeftHandedRow/Switch").isOn);
    Tap(kCard + "/ResetButton");
    EXPECT_EQ(Stored(), PlayerSettings{});
    EXPECT_FLOAT_EQ(SliderAt("MusicRow").value, 1);
    EXPECT_FLOAT_EQ(SliderAt("DeadZoneRow").value, PlayerSettings{}.deadZone);
    EXPECT_EQ(Label(kCard + "/MusicRow/Value"), "100%");
    EXPECT_FALSE(Get<Toggle>(kCard + "/LeftHandedRow/Switch").isOn);
    EXPECT_TRUE(Shown(kPanel)) << "a reset keeps the panel open";
}

TEST_F(SettingsPanelTest, KeysAndThePadPickARowAndChangeIt) {
    OpenFromTheStartScreen();
    EXPECT_FALSE(Shown(kCard + "/FocusFrame")) << "no row is marked until a key is used";
    // The first key only marks a row, the top one, and changes no value.
    Key("down");
    ExpectFocusOn(kCard + "/MusicRow");
    Key("left");
    Key("left");
    // One press is a step of 0.05: from 1 through 0.95 to 0.9. Keys have no release to wait for,
    // so the file already holds the result.
    EXPECT_FLOAT_EQ(Stored().musicVolume, 0.9f);
    Key("right");
    Key("right");
    // The first two steps reach 0.95 and 1; this third one has nowhere to go.
    Key("right");
    EXPECT_FLOAT_EQ(Stored().musicVolume, 1) << "a step never passes the end";
    Key("pad dpdown");
    Key("pad dpleft");
    EXPECT_FLOAT_EQ(Stored().effectsVolume, 0.95f);
    for (int i = 0; i < 4; ++i) Key("s");  // down to the left-handed row
    ExpectFocusOn(kCard + "/LeftHandedRow");
    // The A button flips the switch, while left and right set it to a fixed side.
    Key("pad a");
    EXPECT_TRUE(Stored().leftHanded);
    Key("left");
    EXPECT_FALSE(Stored().leftHanded) << "left is off, right is on";
    Key("down");
    ExpectFocusOn(kCard + "/ResetButton");
    Key("return");
    EXPECT_EQ(Stored(), PlayerSettings{});
    Key("down");  // past Move controls, greyed here where there are no controls to move
    ExpectFocusOn(kCard + "/DoneButton");
    Key("up");
    // The press before led from Done to Reset, skipping the greyed button. These six pass the
    // left-handed, opacity, size, dead zone and effects rows and end on music.
    for (int i = 0; i < 6; ++i) Key("up");
    ExpectFocusOn(kCard + "/MusicRow");
    Key("up");  // from the top round to the last row
    ExpectFocusOn(kCard + "/DoneButton");
    Key("return");
    EXPECT_FALSE(Shown(kPanel)) << "Done closes";
}

TEST_F(SettingsPanelTest, OnAPhoneEveryRowsControlTakesAFingerAnywhereInItsWholeHitArea) {
    // A phone 844x390 CSS px at three device pixels each: a finger's area is 48 CSS px.
    constexpr float kFinger = 48 * 3;
    // Replaces the harness's screen size before the panel opens, so that it is laid out for this
    // one; 844 x 3 is 2532 and 390 x 3 is 1170. TearDown sets the usual size again.
    Screen::SetSize(2532, 1170);
    UiRaycaster::SetMinimumHitSize(kFinger);
    // The minimum hit size is static and would carry over into later tests. A destructor resets it
    // however the test ends, even on an early return.
    struct Unset {
        ~Unset() { UiRaycaster::SetMinimumHitSize(0); }
    } unset;
    OpenFromTheStartScreen();
    for (const std::string& control :
         {SliderOf("MusicRow"), SliderOf("EffectsRow"), SliderOf("DeadZoneRow"), SliderOf("SizeRow"),
          SliderOf("OpacityRow"), kCard + "/LeftHandedRow/Switch", kCard + "/ResetButton",
          kCard + "/MoveControlsSlot/MoveControlsButton", kCard + "/DoneButton"}) {
        const Rect drawn = ScreenRect(control);
        // The area is the drawn one or the finger's, whichever is larger on each axis, less one
        // pixel to stay inside the edge. A control drawn 300x60 gives half sizes of 149 and 71.
        const Vector2 half = glm::max(drawn.size(), Vector2{kFinger, kFinger}) * 0.5f - 1.0f;
        // The corners, the middles of the edges and the centre. The outer points are where the
        // enlarged area of a neighbouring control could take the press instead.
        for (const Vector2 side : {Vector2{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}) {
            const Vector2 at = drawn.center() + side * half;
            const GameObject* taker = UiRaycaster::HandlerAt(*engine->scene(), at);
            // HandlerAt can return null where nothing takes the press, so that case gets a name of
            // its own in the failure text.
            EXPECT_EQ(taker ? ObjectPath(*taker) : "nothing", control) << "a press at " << at.x << "," << at.y;
        }
    }
}
