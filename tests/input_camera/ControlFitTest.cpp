// The real Level1's controls at every size, hand, safe area and screen shape: no two of them ever
// lie on each other, none covers the mini-map, and a tap on any point of one (its centre, its edges,
// its corners) lands on that one. Where they cannot fit at the chosen size they are drawn smaller.
// Stored places are the player's own, per hand, and ones outside the safe area are refused.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "HudFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiRaycaster.hpp"

namespace {
const char* const kControls[] = {"Canvas/JoystickPad", "Canvas/Attack1Button", "Canvas/Attack2Button",
                                 "Canvas/SpinButton",  "Canvas/JumpButton",    "Canvas/BlockButton",
                                 "LevelPanels/PauseButton"};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}
}  // namespace

class ControlFitTest : public HudTest {
public:
    void Restart() {
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        hero = Obj("Player").GetComponent<Hero>();
        Frames(1);
    }
    Rect MiniMap() {
        return Rect::FromCorners(ScreenRect("Canvas/MiniMapFrame/Left").min(), ScreenRect("Canvas/MiniMapFrame/Right").max());
    }
    // Where a tap lands: the object the touch routing hands the press to.
    std::string TapLandsOn(const Vector2& at) {
        const GameObject* go = UiRaycaster::HandlerAt(*engine->scene(), at);
        return go ? ObjectPath(*go) : "nothing";
    }
};

TEST_F(ControlFitTest, NoControlLiesOnAnotherAndATapAnywhereOnOneLandsOnItAtEverySizeHandSafeAreaAndShape) {
    struct Shape {
        const char* name;
        int width, height;
    };
    const Shape shapes[] = {{"4:3", 960, 720}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"21:9", 1680, 720}};
    const SafeInsets insets[] = {{0, 0, 0, 0}, {90, 0, 60, 30}, {0, 40, 120, 0}};
    const float sizes[] = {0.6f, 1.0f, 1.25f, 1.42f, 1.5f};
    for (const Shape& shape : shapes)
        for (const SafeInsets& inset : insets) {
            Screen::SetSize(shape.width, shape.height);
            Screen::SetSafeInsets(inset);
            SettingsFile::Change([](PlayerSettings& s) { s = PlayerSettings{}; });
            Restart();
            for (const bool left : {false, true})
                for (const float size : sizes) {
                    SCOPED_TRACE(fmt::format("{} insets {},{},{},{} {} hand at {:.0f} %", shape.name, inset.left, inset.top,
                                             inset.right, inset.bottom, left ? "left" : "right", size * 100));
                    SettingsFile::Change([&](PlayerSettings& s) {
                        s.leftHanded = left;
                        s.controlScale = size;
                    });
                    Frames(1);
                    const Rect safe = Screen::safeArea();
                    const Rect map = MiniMap();
                    std::vector<Rect> rects;
                    for (const char* c : kControls) {
                        const Rect r = ScreenRect(c);
                        rects.push_back(r);
                        EXPECT_GE(r.xMin(), safe.xMin() - 0.5f) << c;
                        EXPECT_LE(r.xMax(), safe.xMax() + 0.5f) << c;
                        EXPECT_GE(r.yMin(), safe.yMin() - 0.5f) << c;
                        EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << c;
                        EXPECT_FALSE(Overlap(r, map)) << c << " covers the mini-map";
                        const float in = 1.5f;
                        const Vector2 points[] = {r.center(),
                                                  {r.xMin() + in, r.center().y}, {r.xMax() - in, r.center().y},
                                                  {r.center().x, r.yMin() + in}, {r.center().x, r.yMax() - in},
                                                  {r.xMin() + in, r.yMin() + in}, {r.xMax() - in, r.yMin() + in},
                                                  {r.xMin() + in, r.yMax() - in}, {r.xMax() - in, r.yMax() - in}};
                        for (const Vector2& p : points) EXPECT_EQ(TapLandsOn(p), c) << "a tap at " << p.x << "," << p.y;
                    }
                    for (size_t i = 0; i < rects.size(); ++i)
                        for (size_t j = i + 1; j < rects.size(); ++j)
                            EXPECT_FALSE(Overlap(rects[i], rects[j])) << kControls[i] << " lies on " << kControls[j];
                    // Capped only where needed: the chosen size where they fit, never more.
                    const float chosen = 180 * size * RectSpace::Of(Obj("Canvas")).scale.x;
                    const float attack = ScreenRect("Canvas/Attack2Button").width;
                    EXPECT_LE(attack, chosen + 0.5f);
                    if (size <= 1.0f) {
                        EXPECT_NEAR(attack, chosen, 0.5f) << "capped at a size that fits";
                    }
                }
        }
}

TEST_F(ControlFitTest, DoneKeepsOnlyWhatThePlayerDraggedForTheHandHeDraggedItIn) {
    std::map<std::string, Rect> right;
    for (const char* c : kControls) right[c] = ScreenRect(c);
    SettingsFile::Change([](PlayerSettings& s) { s.leftHanded = true; });
    Frames(1);
    std::map<std::string, Rect> left;
    for (const char* c : kControls) left[c] = ScreenRect(c);
    ASSERT_NE(left["Canvas/SpinButton"].center().y, kWidth - right["Canvas/SpinButton"].center().y)
        << "the left hand's spin button steps off the mini-map";

    // Opened and closed untouched: nothing is kept, for either hand.
    layout().MoveControls();
    Frames(1);
    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    EXPECT_TRUE(SettingsFile::Current().layouts.empty());
    for (const char* c : kControls) EXPECT_EQ(ScreenRect(c), left[c]) << c;

    // One control dragged: only it is kept, and only for the left hand.
    layout().MoveControls();
    Frames(1);
    const Vector2 to = Centre("Canvas/Attack1Button") + Vector2(330, 220);
    Drag(Centre("Canvas/Attack1Button"), to);
    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    const auto& layouts = SettingsFile::Current().layouts;
    ASSERT_EQ(layouts.size(), 1u);
    ASSERT_EQ(layouts.begin()->first, AspectKey(kWidth, kHeight) + " left-handed");
    EXPECT_EQ(layouts.begin()->second.size(), 1u);
    EXPECT_EQ(layouts.begin()->second.count("Attack1Button"), 1u);
    EXPECT_NEAR(Centre("Canvas/Attack1Button").x, to.x, 0.5f);

    // A later drag of another control keeps the first one's place.
    layout().MoveControls();
    Frames(1);
    Drag(Centre("Canvas/BlockButton"), Centre("Canvas/BlockButton") + Vector2(0, 60));
    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    EXPECT_EQ(SettingsFile::Current().layouts.begin()->second.size(), 2u);
    EXPECT_NEAR(Centre("Canvas/Attack1Button").x, to.x, 0.5f);

    // The right hand still has the level's layout.
    SettingsFile::Change([](PlayerSettings& s) { s.leftHanded = false; });
    Frames(1);
    for (const char* c : kControls) EXPECT_EQ(ScreenRect(c), right[c]) << c << " in right-handed play";
}

TEST_F(ControlFitTest, AStoredPlaceOutsideTheSafeAreaIsRefusedWithOneLogLineAndTheLevelsPlaceUsed) {
    const Rect stick = ScreenRect("Canvas/JoystickPad");
    const Rect attack = ScreenRect("Canvas/Attack1Button");
    const std::string key = AspectKey(kWidth, kHeight);
    struct Case {
        const char* what;
        Vector2 at;
    };
    const Case cases[] = {{"3e38", {3e38f, 3e38f}},       {"-3e38", {-3e38f, 300}}, {"1e12", {1e12f, 1e12f}},
                          {"past the right", {4000, 300}}, {"below", {300, -50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile::Change([&](PlayerSettings& s) {
            s = PlayerSettings{};
            s.layouts[key]["JoystickPad"] = c.at;
            s.layouts[key]["Attack1Button"] = c.at;
        });
        SettingsFile::Forget();
        Log::Clear();
        Restart();
        SettingsFile::Change([](PlayerSettings& s) { s.controlOpacity = 0.8f; });  // laid out again
        Frames(2);
        EXPECT_EQ(ScreenRect("Canvas/JoystickPad"), stick);
        EXPECT_EQ(ScreenRect("Canvas/Attack1Button"), attack);
        int lines = 0;
        for (const std::string& line : Log::Lines()) lines += line.find("outside the safe area") != std::string::npos;
        EXPECT_EQ(lines, 2) << "one line for each refused place";
    }
    // A place inside the safe area is the player's.
    SettingsFile::Change([&](PlayerSettings& s) {
        s = PlayerSettings{};
        s.layouts[key]["JoystickPad"] = {1100, 400};
    });
    Frames(1);
    EXPECT_NEAR(Centre("Canvas/JoystickPad").x, 1100 * RectSpace::Of(Obj("Canvas")).scale.x, 0.5f);
}

TEST_F(ControlFitTest, AControlLetGoOnAnotherGoesBackToWhereItLastLayOnNone) {
    const Rect attack = ScreenRect("Canvas/Attack1Button");
    layout().MoveControls();
    Frames(1);
    // Straight up onto the spin button: on the way it leaves its place and soon meets the spin.
    const Vector2 from = attack.center();
    const Vector2 spin = Centre("Canvas/SpinButton");
    Down(from);
    Move(from + Vector2(0, 10));
    const Rect clear = ScreenRect("Canvas/Attack1Button");
    Move((from + spin) * 0.5f);
    Move(spin);
    EXPECT_TRUE(Overlap(ScreenRect("Canvas/Attack1Button"), ScreenRect("Canvas/SpinButton"))) << "it passes over";
    Up(spin);
    EXPECT_EQ(ScreenRect("Canvas/Attack1Button"), clear);
    Tap(Centre("Canvas/LayoutMode/DoneButton"));
    EXPECT_EQ(SettingsFile::Current().layouts.at(layout().LayoutKey()).count("Attack1Button"), 1u);
    // The next start puts it there again, clear of the spin button.
    SettingsFile::Forget();
    Restart();
    EXPECT_EQ(ScreenRect("Canvas/Attack1Button"), clear);
    EXPECT_FALSE(Overlap(ScreenRect("Canvas/Attack1Button"), ScreenRect("Canvas/SpinButton")));
}
