// The real menus and Level1 drawn offscreen on a phone-shaped 1560x720 screen and read back by
// region: a card's inside is one colour wherever no label or icon lies on it, the arrow with no
// page past it is drawn dim, and the stick and buttons keep a dark backing, a rim and a shadow
// over a bright prop right in front of the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/FrontendHarness.hpp"
#include "level/Level1Fixture.hpp"
#include "platform/core/Layers.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectSpace.hpp"

namespace {
constexpr int kWidth = 1560, kHeight = 720;

struct Rgb {
    int r, g, b;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
    bool near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

// A fixture's engine and save with a hidden phone-shaped window and the real renderer added:
// the front end's (menus, nothing loaded yet) or Level1's.
template <class Base>
class Look : public Base {
protected:
    std::string whyNot;
    std::unique_ptr<Window> window;
    std::vector<uint8_t> frame;

    void SetUp() override {
        Base::SetUp();
        window = Window::Open(WindowOptions::Unseen(kWidth, kHeight), whyNot);
        if (!window) return;
        Renderer& renderer = AddRenderer(*this->engine, *window);
        if (!renderer.ready()) whyNot = renderer.error();
    }
    void TearDown() override {
        Base::TearDown();  // the renderer's GL objects go while the context exists
        window.reset();
    }
    bool canDraw() const { return window && whyNot.empty(); }

    void Show(const std::string& scene) {
        this->Load(scene);
        Drawn(2);
    }
    // Runs `n` frames and reads back the last one drawn.
    void Drawn(int n) {
        this->Frames(n);
        frame.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    }
    // The pixel at x, y of the last frame (origin bottom left, clamped to the screen).
    Rgb At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, kWidth - 1), py = std::clamp(static_cast<int>(y), 0, kHeight - 1);
        const uint8_t* p = &frame[(static_cast<size_t>(py) * kWidth + px) * 4];
        return {p[0], p[1], p[2]};
    }
    Rect ScreenRect(const std::string& path) { return RectSpace::Of(this->Obj(path)).screenRect(); }
};

// The front end on a first run's save (one level open), with every game component known.
class Menus : public FrontendTest {
protected:
    void SetUp() override {
        static const bool registered = [] {
            RegisterGameComponents();
            return true;
        }();
        (void)registered;
        FrontendTest::SetUp();
        MakeSave(0, 1, 0);
    }
};

class MenuLook : public Look<Menus> {
protected:
    // Every pixel of the card's inside (clear of its rounded corners) that none of the labels,
    // icons and accents on it covers has one and the same colour.
    void ExpectOneColourBehindTheText(const std::string& card) {
        SCOPED_TRACE(card);
        GameObject& go = Obj(card);
        const Image& image = *go.GetComponent<Image>();
        const float inset = image.cornerRadius * std::fabs(RectSpace::Of(go).scale.y) + 2;
        const Rect r = ScreenRect(card);
        std::vector<Rect> covered;
        std::vector<const Transform*> open(go.transform().children().begin(), go.transform().children().end());
        while (!open.empty()) {
            const Transform* t = open.back();
            open.pop_back();
            if (!t->gameObject().activeInHierarchy()) continue;
            if (t->gameObject().GetComponent<Graphic>()) {
                const Rect c = RectSpace::Of(t->gameObject()).screenRect();
                covered.push_back({c.x - 3, c.y - 3, c.width + 6, c.height + 6});
            }
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        std::optional<Rgb> first;
        int looked = 0, off = 0;
        for (float y = r.yMin() + inset; y < r.yMax() - inset; y += 2)
            for (float x = r.xMin() + inset; x < r.xMax() - inset; x += 2) {
                bool under = false;
                for (const Rect& c : covered) under = under || c.Contains({x, y});
                if (under) continue;
                const Rgb p = At(x, y);
                if (!first) first = p;
                ++looked;
                if (!p.near(*first, 3)) ++off;
            }
        EXPECT_GT(looked, 500) << "too little of the card is free of text to judge";
        EXPECT_EQ(off, 0) << "of " << looked << " pixels, " << off << " differ from the card's colour "
                          << first->r << "," << first->g << "," << first->b;
    }
};

using LevelLook = Look<Level1Test>;

#define SKIP_WITHOUT_GL() \
    if (!this->canDraw()) GTEST_SKIP() << "no GL on this machine: " << this->whyNot
}  // namespace

TEST_F(MenuLook, MenuCardsAreOneColourBehindTheirTextWhateverTheBackdropShows) {
    SKIP_WITHOUT_GL();
    Show("GameRule1");
    ExpectOneColourBehindTheText("Canvas/RulesCard");  // the moon sets behind its corner
    Show("About");
    ExpectOneColourBehindTheText("Canvas/AboutCard");
    Show("levelScenes");
    ExpectOneColourBehindTheText("Canvas/Pages/Object1/Level1");  // open, in front of a tree
    ExpectOneColourBehindTheText("Canvas/Pages/Object1/Level4");  // locked, in front of the other
}

TEST_F(MenuLook, OnlyAnOpenLevelCardWearsTheGoldAccentAndALockedCardsLockStandsOut) {
    SKIP_WITHOUT_GL();
    Show("levelScenes");  // a first run: Level1 open, the rest locked
    auto centre = [&](const std::string& path) {
        const Vector2 c = ScreenRect(path).center();
        return At(c.x, c.y);
    };
    const Rgb gold = centre("Canvas/Pages/Object1/Level1/Accent");
    EXPECT_GT(gold.r, 180);
    EXPECT_LT(gold.b, gold.r / 2) << "the open card's accent is gold";
    const Rect lockedCard = ScreenRect("Canvas/Pages/Object1/Level4");
    const Rgb card = At(lockedCard.center().x + lockedCard.width * 0.35f, lockedCard.center().y);
    EXPECT_TRUE(centre("Canvas/Pages/Object1/Level4/Accent").near(card, 3)) << "no accent on a locked card";
    const Rect lock = ScreenRect("Canvas/Pages/Object1/Level4/Lock");
    EXPECT_GT(At(lock.center().x, lock.center().y - lock.height * 0.2f).luma(), card.luma() + 60)
        << "its lock, on the body, stands out from the card";
}

TEST_F(MenuLook, TheArrowWithNoPagePastItIsDrawnDimButStillClicks) {
    SKIP_WITHOUT_GL();
    Show("levelScenes");
    auto iconRed = [&](const char* arrow) {
        const Rect r = ScreenRect(std::string("Canvas/") + arrow + "/Icon");
        return At(r.center().x, r.center().y).r;
    };
    const int bright = iconRed("RightArrow");
    EXPECT_GT(bright, 180) << "a gold arrow where paging works";
    ASSERT_TRUE(Click("Canvas/RightArrow"));
    ASSERT_TRUE(Click("Canvas/RightArrow"));
    Drawn(1);
    EXPECT_LT(iconRed("RightArrow"), bright / 2) << "the last page: nothing lies further right";
    EXPECT_GT(iconRed("LeftArrow"), 180);
    EXPECT_TRUE(Click("Canvas/RightArrow")) << "a press still lands (and clicks)";
    ASSERT_TRUE(Click("Canvas/LeftArrow"));
    Drawn(1);
    EXPECT_GT(iconRed("RightArrow"), 180) << "one page back, it leads somewhere again";
}

TEST_F(LevelLook, TheStickAndButtonsKeepADarkBackingARimAndAShadowOverABrightProp) {
    SKIP_WITHOUT_GL();
    Drawn(1);  // Level1 is up from the start
    // A white board a metre in front of the play camera fills the whole view behind the controls,
    // on the ground's layer, which is never faded for standing in the way of the hero.
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    GameObject& board = engine->scene()->CreateObject("BrightBoard");
    board.layer = LayerFromName("Ground");
    board.transform().SetParent(&main->transform(), false);
    board.transform().SetLocalPosition({0, 0, 1});
    MeshRenderer& mr = board.AddComponent<MeshRenderer>();
    mr.size = {8, 8, 0.05f};
    mr.color = {1, 1, 1, 1};
    mr.castShadow = false;
    Drawn(2);
    const int prop = At(kWidth * 0.5f, kHeight * 0.45f).luma();
    ASSERT_GT(prop, 150) << "the board lights the view";

    for (const char* path : {"Canvas/JoystickPad", "Canvas/Attack1Button", "Canvas/Attack2Button", "Canvas/SpinButton",
                             "Canvas/JumpButton", "Canvas/BlockButton", "LevelPanels/PauseButton"}) {
        SCOPED_TRACE(path);
        const Rect r = ScreenRect(path);
        const Vector2 c = r.center();
        const float radius = r.width * 0.5f;
        // Round the control on its four axes: the backing between the icon and the rim, the rim,
        // and the shadow just outside it.
        int backing = 0, rim = 0, shadow = 0;
        for (const Vector2 d : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
            backing = std::max(backing, At(c.x + d.x * radius * 0.64f, c.y + d.y * radius * 0.64f).luma());
            rim += At(c.x + d.x * radius * 0.85f, c.y + d.y * radius * 0.85f).luma() / 4;
            shadow = std::max(shadow, At(c.x + d.x * radius * 1.06f, c.y + d.y * radius * 1.06f).luma());
        }
        EXPECT_LT(backing, prop * 35 / 100) << "the prop must not show through the backing";
        EXPECT_GT(rim, backing + 25) << "a lighter rim marks the control's edge";
        EXPECT_LT(shadow, prop * 85 / 100) << "a shadow parts the control from the prop";
    }
}
