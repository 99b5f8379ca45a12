// The windowed game's start: its first frame is drawn before the sound device and the game pads
// open; once they have, a pad that was plugged in from the start is found and its buttons count.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/app/Application.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/GameServices.hpp"

namespace {
// A pad of SDL's virtual joystick driver, plugged in before the game starts.
struct PluggedPad {
    SDL_Joystick* joystick = nullptr;
    PluggedPad() {
        // The unseen window never has the focus, without which SDL drops pad buttons.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~PluggedPad() {
        if (joystick) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
            SDL_JoystickClose(joystick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
};
}  // namespace

TEST(WindowedStart, TheFirstFrameIsDrawnBeforeTheSoundDeviceAndThePadsOpenAndThenThePadCounts) {
    Log::SetEchoToStderr(false);
    Log::Clear();
    Application::SetAssetsPath(QM_ASSET_DIR);
    RegisterPlatformComponents();
    std::string error;
    auto window = Window::Open(WindowOptions::Unseen(320, 240), error);
    if (!window) GTEST_SKIP() << "no window on this machine: " << error;
    PluggedPad pad;
    ASSERT_TRUE(pad.joystick) << SDL_GetError();
    Engine engine;
    Renderer* renderer = StartWindowedGame(engine, *window, "test_render", error);
    ASSERT_TRUE(renderer) << error;
    if (!renderer->ready()) GTEST_SKIP() << "no GL on this machine: " << renderer->error();
    auto frame = [&] {
        window->PumpEvents();
        engine.RunFrame(1.0f / 60.0f);
        window->Swap();
    };
    frame();
    EXPECT_EQ(renderer->framesDrawn(), 1);
    EXPECT_EQ(engine.GetSubsystem<AudioSystem>()->backendName(), "recording");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);

    OpenDeviceServices(engine);
    EXPECT_EQ(engine.GetSubsystem<AudioSystem>()->backendName(), "SDL audio");
    frame();  // the pad plugged in at the start arrives as a newly added one
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    frame();
    EXPECT_TRUE(Input::GetKeyDown("pad a"));
}
