#pragma once
// The input subsystem: takes the window's SDL events (fingers, the mouse as finger 0, keys,
// game pads, focus) and at the start of each frame turns them into what Input reports.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/GamePad.hpp"

union SDL_Event;

class InputSystem : public Subsystem {
public:
    // A fresh engine starts with no touches, keys or overrides.
    InputSystem();
    ~InputSystem() override;

    // One event from the window; it takes effect at the next frame.
    void HandleSdlEvent(const SDL_Event& e);
    // Start of the frame: touch phases and keys advance.
    void PollInput() override;
    // Starts SDL's game-controller support; pads plugged in now or later are opened.
    bool EnableGamePads();

    // Whether the game's window has the focus (true until told otherwise).
    static bool focused() { return focused_; }
    // Records a focus change: lifts every finger and key on a loss and tells the listeners.
    static void SetFocused(bool on);
    // Calls `listener(focused)` on every change while this input system lives; returns an id
    // for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool)> listener);
    static void RemoveFocusListener(int id);

private:
    void HandleMouse(const SDL_Event& e);
    void HandleFinger(const SDL_Event& e);
    void HandleGamePad(const SDL_Event& e);
    // The small finger id (lowest free, the mouse keeps 0) for one of SDL's fingers.
    int FingerIdFor(int64_t touchId, int64_t fingerId, bool create);

    std::map<std::pair<int64_t, int64_t>, int> fingers_;
    std::vector<GamePad> pads_;
    float stickX_ = 0, stickY_ = 0;
    bool ownsGamePadSubsystem_ = false;

    static inline bool focused_ = true;
    static inline int nextListenerId_ = 1;
    static inline std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
};
