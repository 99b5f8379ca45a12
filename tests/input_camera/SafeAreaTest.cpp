// The canvas keeps every control and label inside the screen's safe area (a notch, rounded
// corners, a home bar), tried with a forced inset on screens from 4:3 to 21:9 in the real level
// HUD, its panels and every menu; the mini-map's view stays inside it with its frame.
#include <fmt/format.h>

#include "HudFixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/runtime/Options.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"

namespace {
struct Shape {
    const char* what;
    int width, height;
};
constexpr Shape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1920, 1080}, {"19.5:9", 1560, 720}, {"21:9", 2520, 1080}};
// A notch on the left, rounded corners on the right, a status strip on top and a home bar below.
constexpr SafeInsets kInsets{110, 24, 70, 42};
const char* const kScenes[] = {"Level1", "StartScreen", "About", "GameRule1", "GameRule2", "GameRule3", "GameRule4",
                               "levelScenes", "LoadScene"};

std::string PathOf(const GameObject& go) {
    std::string path = go.name;
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// A control (a press lands on it, or it belongs to a button) or a label; scenery may run under a notch.
bool ControlOrLabel(const Graphic& g) {
    if (g.raycastTarget || g.GetComponent<Text>()) return true;
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Button>()) return true;
    return false;
}

// Level pages beside the one on show glide in with a swipe; only the page on show must fit.
bool OnAPageBesideTheShownOne(const std::string& path) {
    return path.starts_with("Canvas/Pages/Object2") || path.starts_with("Canvas/Pages/Object3");
}

bool Inside(const Rect& r, const Rect& area) {
    const float slack = 0.5f;
    return r.xMin() >= area.xMin() - slack && r.yMin() >= area.yMin() - slack && r.xMax() <= area.xMax() + slack &&
           r.yMax() <= area.yMax() + slack;
}
}  // namespace

class SafeArea : public HudTest {};

TEST_F(SafeArea, EveryControlAndLabelOfTheLevelAndTheMenusLiesInsideAForcedInsetFrom4by3To21by9) {
    for (const Shape& shape : kShapes) {
        Screen::SetSize(shape.width, shape.height);
        Screen::SetSafeInsets(kInsets);
        const Rect safe = Screen::safeArea();
        ASSERT_EQ(safe, (Rect{110, 42, shape.width - 180.0f, shape.height - 66.0f}));
        for (const char* scene : kScenes) {
            SCOPED_TRACE(fmt::format("{} on {}", scene, shape.what));
            ASSERT_TRUE(engine->LoadSceneNow(scene)) << (Log::Lines().empty() ? "" : Log::Lines().back());
            Frames(1);
            int looked = 0;
            // Hidden panels too: each shows over the same canvas later.
            for (GameObject* go : engine->scene()->AllObjects())
                for (Graphic* g : go->GetComponents<Graphic>()) {
                    const std::string path = PathOf(*go);
                    if (!g->canvas() || !ControlOrLabel(*g) || OnAPageBesideTheShownOne(path)) continue;
                    ++looked;
                    const Rect r = g->screenRect();
                    EXPECT_TRUE(Inside(r, safe)) << path << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                }
            EXPECT_GT(looked, 5);
        }
    }
}

TEST_F(SafeArea, TheMiniMapViewStaysInsideWithItsFrame) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        Screen::SetSize(shape.width, shape.height);
        Screen::SetSafeInsets(kInsets);
        ASSERT_TRUE(engine->LoadSceneNow("Level1"));
        Frames(1);
        const Rect view = Obj("MiniMap/MiniMapCamera").GetComponent<Camera>()->pixelRect();
        EXPECT_TRUE(Inside(view, Screen::safeArea()));
        // The gold frame's edges run along the view's sides.
        EXPECT_NEAR(Centre("Canvas/MiniMapFrame/Left").x, view.xMin(), 1.0f);
        EXPECT_NEAR(Centre("Canvas/MiniMapFrame/Right").x, view.xMax(), 1.0f);
        EXPECT_NEAR(Centre("Canvas/MiniMapFrame/Top").y, view.yMax(), 1.0f);
        EXPECT_NEAR(Centre("Canvas/MiniMapFrame/Bottom").y, view.yMin(), 1.0f);
    }
}

TEST(SafeAreaOption, GivesTheInsetsInPixelsAndRefusesAnythingElse) {
    struct Case {
        const char* value;
        bool ok;
        SafeInsets insets;
    };
    const Case cases[] = {
        {"88,0,44,21", true, {88, 0, 44, 21}},
        {"0,0,0,0", true, {}},
        {"88,0,44", false, {}},
        {"88,0,44,21,5", false, {}},
        {"88,0,-4,21", false, {}},
        {"88, 0,44,21", false, {}},
        {"88,0,44,9000", false, {}},
        {"a,b,c,d", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const char* argv[] = {"quillmarsh", "--safe-area", c.value};
        std::string error;
        const auto o = ParseOptions(3, argv, error);
        ASSERT_EQ(o.has_value(), c.ok) << error;
        if (c.ok) EXPECT_EQ(*o->safeArea, c.insets);
        else EXPECT_NE(error.find("--safe-area"), std::string::npos);
    }
    EXPECT_NE(UsageText().find("--safe-area L,T,R,B"), std::string::npos);
}

TEST(SafeAreaInsets, FollowTheScreenSizeAndNeverLeaveItEmpty) {
    Screen::SetSize(1560, 720);
    Screen::SetSafeInsets({100, 10, 50, 20});
    EXPECT_EQ(Screen::safeArea(), (Rect{100, 20, 1410, 690}));
    Screen::SetSize(2400, 1080);  // the window grew: the same pixels stay clear
    EXPECT_EQ(Screen::safeArea(), (Rect{100, 20, 2250, 1050}));
    Screen::SetSafeInsets({5000, 0, 5000, 0});
    EXPECT_GE(Screen::safeArea().width, 1.0f);
    EXPECT_LE(Screen::safeArea().xMax(), 2400.0f);
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 2400, 1080}));
    Screen::SetSize(1280, 720);
}
