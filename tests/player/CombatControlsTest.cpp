/*
 * Plays the shipped level with injected touches, keys and pad buttons and watches the hero's
 * animator and the on-screen buttons. The fixture loads the scene anew for each test and lets it
 * settle before it looks up the hero. The first two tests send input and need frames to run before
 * the effect can be read; the last calls the UI system directly and reads the block flag right
 * after the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameComponents.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/ButtonBindings.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/Hero.hpp"

namespace {
// The real Level1 on a 1920x1080 screen (one canvas unit per pixel), one physics step a frame.
class Level1Controls : public ::testing::Test {
public:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::Clear();
        Application::SetAssetsPath(QM_ASSET_DIR);
        // Input, Screen and ButtonBindings are reached through static calls and do not belong to
        // the engine, so each test sets them afresh instead of taking over what the last one left.
        Input::Reset();
        Screen::SetSize(1920, 1080);
        ButtonBindings::ResetToDefaults();
        RegisterPlatformComponents();
        RegisterGameComponents();
        AddGameServices(engine, /*recordAudio=*/true);
        std::string error;
        auto scene = SceneLoader::Load("Level1", error);
        ASSERT_TRUE(scene) << error;
        engine.SetScene(std::move(scene));
        Frames(50);  // long enough that the next press is a single slash
        // Owned by the scene, so it is looked up only once the scene is in the engine.
        hero = engine.scene()->Find("Player")->GetComponent<Hero>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
    }
    // The name must exist below Canvas, as the result is dereferenced at once.
    GameObject& Control(const std::string& name) { return *engine.scene()->FindByPath("Canvas/" + name); }
    Vector2 Centre(const std::string& name) { return RectSpace::Of(Control(name)).screenRect().center(); }
    UiSystem& ui() { return *engine.GetSubsystem<UiSystem>(); }

    Engine engine;
    Hero* hero = nullptr;
};
}  // namespace

TEST_F(Level1Controls, EveryButtonOnTheRightDrivesTheHeroAndLooksPressedUnderTheFinger) {
    struct Case {
        const char* button;
        const char* state;  // where a tap takes the hero
    };
    const Case cases[] = {
        {"Attack1Button", "attack1"},
        {"Attack2Button", "attack2"},
        {"SpinButton", "360low"},
        {"JumpButton", "Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Frames(150);  // every attack, lock and jump of the last case is over
        Animator& anim = *hero->anim;
        ASSERT_TRUE(anim.IsInState("Idle"));
        const Vector2 at = Centre(c.button);
        Button& button = *Control(c.button).GetComponent<Button>();
        Input::InjectTouch(3, TouchPhase::Began, at);
        Frames(1);
        EXPECT_TRUE(button.isPressed());
        EXPECT_NE(button.tint(), (Color{1, 1, 1, 1}));
        Input::InjectTouch(3, TouchPhase::Ended, at);
        // Only 0.1 s: the tap has to reach the animator, and the state it starts has to be still
        // running when it is read.
        Frames(5);
        EXPECT_FALSE(button.isPressed());
        EXPECT_TRUE(anim.IsInState(c.state)) << anim.currentStateName();
        // Reads the whole log since SetUp cleared it, not just this case's lines.
        for (const std::string& line : Log::Lines()) EXPECT_EQ(line.find("Button '"), std::string::npos) << line;
    }
}

TEST_F(Level1Controls, TheBlockHoldsFromPressToReleaseForAFingerAKeyAndAPadButton) {
    Animator& anim = *hero->anim;
    struct Case {
        const char* how;
        std::function<void(bool)> hold;  // true: press, false: release
    };
    const Vector2 at = Centre("BlockButton");
    const Case cases[] = {
        {"finger", [&](bool down) { Input::InjectTouch(2, down ? TouchPhase::Began : TouchPhase::Ended, at); }},
        {"shift", [](bool down) { Input::InjectKey("left shift", down); }},
        {"i", [](bool down) { Input::InjectKey("i", down); }},
        {"shoulder", [](bool down) { Input::InjectKey("pad rightshoulder", down); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.hold(true);
        // Held for 1.2 s on a single press event, so the block must last without being sent again.
        Frames(60);
        EXPECT_TRUE(anim.GetBool("attackblock"));
        EXPECT_TRUE(anim.IsInState("Block"));
        // Holds for the key and the pad button too: they must show on the on-screen button as a
        // finger does.
        EXPECT_TRUE(Control("BlockButton").GetComponent<Button>()->isPressed());
        c.hold(false);
        Frames(10);
        EXPECT_FALSE(anim.GetBool("attackblock"));
        EXPECT_FALSE(anim.IsInState("Block"));
    }
}

TEST_F(Level1Controls, TheBlockCannotBeRaisedDeadOrWonButIsAlwaysLoweredOnRelease) {
    Animator& anim = *hero->anim;
    GameObject& block = Control("BlockButton");
    // Both flags are static and outlive the fixture, so each is put back to false before the next
    // use.
    for (bool* flag : {&Hero::Dead, &Hero::winning}) {
        *flag = true;
        ui().PressButton(block);
        EXPECT_FALSE(anim.GetBool("attackblock"));
        ui().ReleaseButton(block);
        *flag = false;
    }
    // Raised alive, then killed while held: the release still lowers it.
    ui().PressButton(block);
    // Fatal on purpose: had the block never gone up, the check after the release would pass
    // without proving anything.
    ASSERT_TRUE(anim.GetBool("attackblock"));
    Hero::Dead = true;
    ui().ReleaseButton(block);
    EXPECT_FALSE(anim.GetBool("attackblock"));
    Hero::Dead = false;
}
