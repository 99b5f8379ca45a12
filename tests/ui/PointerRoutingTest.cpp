/*
 * Drives the UI with made-up touches, keys and scripted presses and checks which control reacts.
 * Recorder components note the pointer events they hear, while buttons call a named operation on
 * the Panel that sits on the canvas. Input takes effect when a frame runs, so tests that need
 * several fingers or keys in the same frame inject them all and then call h.Frame() once. In the
 * recorded text a finger appears under its own number, a scripted press as -1 and a key as -2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiHarness.hpp"
#include "platform/input/ButtonBindings.hpp"
#include "platform/ui/PointerEventData.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Writes down every pointer event it hears, as "down 0 (x,y)" and so on.
class Recorder : public Behaviour {
public:
    std::vector<std::string> heard;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    QM_COMPONENT(Recorder)

private:
    void Note(const char* what, const PointerEventData& e) {
        // The casts cut off fractions, so expected strings can use whole pixels.
        heard.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " (" +
                        std::to_string(static_cast<int>(e.position.x)) + "," +
                        std::to_string(static_cast<int>(e.position.y)) + ")");
    }
};

// The target of button bindings.
class Panel : public Behaviour {
public:
    std::vector<std::string> calls;
    void Pause() { calls.push_back("Pause"); }
    void SelectLevel(const std::string& level) { calls.push_back("SelectLevel " + level); }
    // Bindings reach these operations by their names as text. SelectLevel also receives the
    // button's argument, so "Level4" is noted as "SelectLevel Level4".
    QM_COMPONENT(Panel, ops(Pause, SelectLevel))
};

// Ready only once its first-enable hook ran, as the joystick is.
class NeedsStart : public Behaviour {
public:
    bool ready = false;
    bool pressedReady = false;
    void Start() override { ready = true; }
    // Copies ready at the moment of the press. Checking ready afterwards would prove nothing,
    // since Start may have run later in the same frame.
    void OnPointerDown(PointerEventData&) override { pressedReady = ready; }
    QM_COMPONENT(NeedsStart)
};

struct RoutingFixture : ::testing::Test {
    UiHarness h;  // 1920x1080: canvas units are pixels
    Panel* panel = nullptr;
    RoutingFixture() { panel = &h.canvas->AddComponent<Panel>(); }

    // Makes a 100x100 button from its corner, so one at {0, 0} has its centre at (50,50). Target,
    // component and operation are only tied together when the button is clicked, which lets a test
    // bind a name that does not exist.
    Button& BoundButton(const std::string& name, Vector2 corner, const std::string& op, const std::string& arg = "") {
        GameObject& go = h.Control(name, corner, {100, 100});
        auto& b = go.AddComponent<Button>();
        b.target = h.canvas;
        b.component = "Panel";
        b.operation = op;
        b.argument = arg;
        return b;
    }
};
}  // namespace

TEST_F(RoutingFixture, ThePressGoesToTheTopmostTargetAndANonRaycastImageLetsItThrough) {
    auto& below = h.Control("Below", {0, 0}, {200, 200}).AddComponent<Recorder>();
    auto& above = h.Control("Above", {100, 100}, {200, 200}).AddComponent<Recorder>();
    GameObject& glass = h.Control("Glass", {0, 0}, {150, 150});  // drawn last, over both
    glass.GetComponent<Image>()->raycastTarget = false;
    glass.AddComponent<Recorder>();

    h.Touch(0, TouchPhase::Began, {150, 150});  // where Above overlaps Below
    h.Touch(1, TouchPhase::Began, {50, 50});    // only Below, under the glass
    EXPECT_EQ(above.heard, (std::vector<std::string>{"down 0 (150,150)"}));
    EXPECT_EQ(below.heard, (std::vector<std::string>{"down 1 (50,50)"}));
    // The glass has a handler of its own, yet hears nothing: its image decides whether it can be
    // hit at all.
    EXPECT_TRUE(glass.GetComponent<Recorder>()->heard.empty());
    EXPECT_TRUE(h.ui.IsPointerOverUi(0));

    h.Touch(2, TouchPhase::Began, {1000, 1000});  // nothing there: the camera's part of the screen
    EXPECT_FALSE(h.ui.IsPointerOverUi(2));
}

TEST_F(RoutingFixture, AHiddenOrDisabledImageCatchesNothing) {
    auto& below = h.Control("Below", {0, 0}, {200, 200}).AddComponent<Recorder>();
    GameObject& cover = h.Control("Cover", {0, 0}, {200, 200});
    cover.AddComponent<Recorder>();
    cover.GetComponent<Image>()->SetEnabled(false);
    h.Touch(0, TouchPhase::Began, {10, 10});
    // Finger 0 has to let go first, because a held control does not accept the second finger used
    // below.
    h.Touch(0, TouchPhase::Ended, {10, 10});
    // The image is switched on again so that the second half tests the inactive object alone.
    cover.GetComponent<Image>()->SetEnabled(true);
    cover.SetActive(false);
    h.Touch(1, TouchPhase::Began, {20, 20});
    EXPECT_EQ(below.heard, (std::vector<std::string>{"down 0 (10,10)", "up 0 (10,10)", "down 1 (20,20)"}));
}

TEST_F(RoutingFixture, DragAndReleaseReachTheControlThatTookThePressWhereverTheFingerGoes) {
    GameObject& pad = h.Control("Pad", {0, 0}, {300, 300});
    auto& joystick = pad.AddComponent<Recorder>();
    // The knob lies over the press point (150,150) and is hit first. Having no handler, it passes
    // the press up to its parent.
    GameObject& knob = h.Control("Knob", {100, 100}, {100, 100}, &pad);  // no handler: the pad answers
    auto& other = h.Control("Other", {600, 0}, {300, 300}).AddComponent<Recorder>();
    (void)knob;

    h.Touch(0, TouchPhase::Began, {150, 150});
    h.Frame();  // resting: no event
    h.Touch(0, TouchPhase::Moved, {700, 100});  // over the other control now
    h.Touch(0, TouchPhase::Ended, {710, 100});
    // The release is reported to the pad with the finger's real position, although (710,100) lies
    // inside the other control.
    EXPECT_EQ(joystick.heard,
              (std::vector<std::string>{"down 0 (150,150)", "drag 0 (700,100)", "up 0 (710,100)"}));
    EXPECT_TRUE(other.heard.empty());
    EXPECT_EQ(h.ui.pressTarget(0), nullptr);
}

TEST_F(RoutingFixture, TwoFingersWorkTwoControlsAndASecondFingerCannotTakeAHeldOne) {
    auto& pad = h.Control("Pad", {0, 0}, {300, 300}).AddComponent<Recorder>();
    Button& attack = BoundButton("Attack", {1500, 100}, "Pause");
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Input::InjectTouch(1, TouchPhase::Began, {1550, 150});
    h.Frame();
    EXPECT_TRUE(attack.isPressed());
    // This finger lands inside the pad while finger 0 holds it. It gets no target, and finger 0
    // must still be able to drag afterwards.
    h.Touch(2, TouchPhase::Began, {200, 200});  // a third finger on the held pad
    Input::InjectTouch(0, TouchPhase::Moved, {120, 100});
    Input::InjectTouch(1, TouchPhase::Ended, {1550, 150});
    h.Frame();
    EXPECT_EQ(pad.heard, (std::vector<std::string>{"down 0 (100,100)", "drag 0 (120,100)"}));
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Pause"}));
    EXPECT_EQ(h.ui.pressTarget(2), nullptr);
}

TEST_F(RoutingFixture, AButtonClicksOnlyOnAReleaseOverItself) {
    Button& pause = BoundButton("Pause", {0, 0}, "Pause");
    // Bound to the same operation on purpose: a click on either button would be counted, so zero
    // calls means that neither one fired. The gap from 100 to 200 gives the "beside it" case its
    // release point.
    BoundButton("Other", {200, 0}, "Pause");
    struct Case {
        const char* label;
        Vector2 release;
        TouchPhase how;
        size_t clicks;
    };
    const Case cases[] = {
        {"released on it", {50, 50}, TouchPhase::Ended, 1},
        {"slid off and released beside it", {150, 50}, TouchPhase::Ended, 0},
        {"slid onto another button", {250, 50}, TouchPhase::Ended, 0},
        {"cancelled on it", {50, 50}, TouchPhase::Canceled, 0},
    };
    for (const Case& c : cases) {
        panel->calls.clear();
        h.Touch(0, TouchPhase::Began, {50, 50});
        EXPECT_TRUE(panel->calls.empty()) << c.label << ": nothing clicks on the press";
        EXPECT_TRUE(pause.isPressed()) << c.label;
        // The move comes before the release so that the pressed look can be checked while the
        // finger is still down. In the first and last case it stays on the same point.
        h.Touch(0, TouchPhase::Moved, c.release);
        EXPECT_EQ(pause.isPressed(), c.release == Vector2(50, 50)) << c.label << ": pressed look only while on it";
        h.Touch(0, c.how, c.release);
        EXPECT_EQ(panel->calls.size(), c.clicks) << c.label;
        EXPECT_FALSE(pause.isPressed()) << c.label;
        h.Frame();
    }
}

TEST_F(RoutingFixture, ANonInteractableButtonNeitherLooksPressedNorClicks) {
    Button& locked = BoundButton("Level4", {0, 0}, "SelectLevel", "Level4");
    locked.interactable = false;
    h.Touch(0, TouchPhase::Began, {50, 50});
    EXPECT_FALSE(locked.isPressed());
    EXPECT_EQ(locked.tint(), locked.disabledColor);
    h.Touch(0, TouchPhase::Ended, {50, 50});
    // Refusal must hold on each way in: a touch, a direct Click and a click by path.
    EXPECT_FALSE(locked.Click());
    EXPECT_FALSE(h.ui.ClickButton("Canvas/Level4"));
    EXPECT_TRUE(panel->calls.empty());

    // Shows that the binding itself was good and that only the flag held the click back.
    locked.interactable = true;
    EXPECT_TRUE(h.ui.ClickButton("Canvas/Level4"));
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"SelectLevel Level4"}));
}

TEST_F(RoutingFixture, ALabelOnAButtonPassesThePressToTheButton) {
    BoundButton("Next", {0, 0}, "Pause");
    GameObject& label = h.Control("Label", {0, 0}, {100, 100}, h.scene->Find("Next"));
    // h.Control gives the object an Image, which could take the press itself. With it gone, the
    // text is what the finger meets.
    Destroy(*label.GetComponent<Image>());
    auto& text = label.AddComponent<Text>();
    text.raycastTarget = true;  // even a label that catches presses belongs to its button
    h.Frame();
    h.Touch(0, TouchPhase::Began, {50, 50});
    h.Touch(0, TouchPhase::Ended, {50, 50});
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Pause"}));
}

TEST_F(RoutingFixture, ABrokenBindingIsLoggedAndNothingElseHappens) {
    BoundButton("Typo", {0, 0}, "Pasue");
    Button& wrongType = BoundButton("WrongType", {200, 0}, "Pause");
    wrongType.component = "Hero";
    // True means that the button was found and clicked. Whether its binding led anywhere shows
    // only in the log, while an unknown button name gives false.
    EXPECT_TRUE(h.ui.ClickButton("Typo"));
    EXPECT_TRUE(h.ui.ClickButton("WrongType"));
    EXPECT_TRUE(panel->calls.empty());
    // One line per broken click, in click order: first the unknown operation, then the component
    // missing from the canvas.
    ASSERT_EQ(Log::Lines().size(), 2u);
    EXPECT_NE(Log::Lines()[0].find("Pasue"), std::string::npos);
    EXPECT_NE(Log::Lines()[1].find("has no Hero"), std::string::npos);
    EXPECT_FALSE(h.ui.ClickButton("Nowhere"));
}

TEST_F(RoutingFixture, ABoundKeyPressesItsButtonUnlessAPanelCoversIt) {
    // The default bindings tie escape to PauseButton and left shift to BlockButton by name, so the
    // controls below must carry exactly these names. The reset also removes bindings changed
    // elsewhere.
    ButtonBindings::ResetToDefaults();
    Button& pause = BoundButton("PauseButton", {1800, 960}, "Pause");
    h.Control("Block", {0, 0}, {100, 100}).AddComponent<Recorder>().gameObject().name = "BlockButton";
    // Looked up only after the rename above, since Find goes by the current name.
    auto& block = *h.scene->Find("BlockButton")->GetComponent<Recorder>();

    Input::InjectKey("escape", true);
    Input::InjectKey("left shift", true);
    h.Frame();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Pause"})) << "a key clicks as it goes down";
    EXPECT_TRUE(pause.isPressed());
    // A key has no position of its own, so the press is reported at the control's centre.
    EXPECT_EQ(block.heard, (std::vector<std::string>{"down -2 (50,50)"}));
    Input::InjectKey("escape", false);
    Input::InjectKey("left shift", false);
    h.Frame();
    EXPECT_FALSE(pause.isPressed());
    EXPECT_EQ(block.heard.back(), "up -2 (50,50)");

    // The panel has no handler, but lying on top is enough: the key's press counts as blocked just
    // as a finger's would, and the call count stays at one.
    h.Control("PausePanel", {0, 0}, {1920, 1080});  // covers everything
    Input::InjectKey("escape", true);
    h.Frame();
    EXPECT_EQ(panel->calls.size(), 1u);
}

TEST_F(RoutingFixture, TwoKeysOnOneControlHoldItUntilTheLastOfThemComesUp) {
    ButtonBindings::ResetToDefaults();
    auto& block = h.Control("BlockButton", {0, 0}, {100, 100}).AddComponent<Recorder>();
    Input::InjectKey("left shift", true);
    h.Frame();
    Input::InjectKey("i", true);
    h.Frame();
    // Lifting the first key must not send an "up" while "i" is still down.
    Input::InjectKey("left shift", false);
    h.Frame();
    EXPECT_EQ(block.heard, (std::vector<std::string>{"down -2 (50,50)"})) << "still held by the other key";
    Input::InjectKey("i", false);
    h.Frame();
    EXPECT_EQ(block.heard.back(), "up -2 (50,50)");
    Input::InjectKey("i", true);
    // Both keys go down in one frame and come up in one frame. That adds a single down and a
    // single up to the two events already noted, which makes four.
    Input::InjectKey("right shift", true);
    h.Frame();
    Input::InjectKey("i", false);
    Input::InjectKey("right shift", false);
    h.Frame();
    EXPECT_EQ(block.heard.size(), 4u) << "both up at once: one press, one release";
    EXPECT_EQ(block.heard.back(), "up -2 (50,50)");
}

TEST_F(RoutingFixture, AScriptedHoldKeepsAControlDownUntilReleased) {
    auto& block = h.Control("BlockButton", {0, 0}, {100, 100}).AddComponent<Recorder>();
    GameObject& go = block.gameObject();
    // The result tells whether the call changed anything: a second press of a held control and a
    // second release of a free one both give false and send no event.
    EXPECT_TRUE(h.ui.PressButton(go));
    EXPECT_FALSE(h.ui.PressButton(go));
    // A frame with no finger or key down must not end the scripted hold.
    h.Frame();
    EXPECT_TRUE(h.ui.ReleaseButton(go));
    EXPECT_FALSE(h.ui.ReleaseButton(go));
    EXPECT_EQ(block.heard, (std::vector<std::string>{"down -1 (50,50)", "up -1 (50,50)"}));
}

TEST_F(RoutingFixture, AControlPressedInItsFirstFrameHasRunItsFirstEnableHookAlready) {
    auto& pad = h.Control("Pad", {0, 0}, {300, 300}).AddComponent<NeedsStart>();
    // No frame has run since the pad was made, so its Start has to run before this touch is
    // delivered, or pressedReady would stay false.
    h.Touch(0, TouchPhase::Began, {100, 100});
    EXPECT_TRUE(pad.pressedReady);
}
