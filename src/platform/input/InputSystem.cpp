/*
 * Translates SDL events into the finger, key and stick calls of Input. HandleSdlEvent sorts each
 * event to a handler, which converts positions to screen pixels with the origin at the bottom left
 * and queues the result; PollInput then makes the queued events visible, so a frame's events must
 * be handled before it runs. Focus state and listeners are static and shared by the whole process,
 * while finger ids and open pads belong to the instance.
 */
#include "platform/input/InputSystem.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.hpp"

namespace {
constexpr int kMouseFinger = 0;

// Window points to screen pixels: a high-density window draws more pixels than it has points.
Vector2 MouseToScreen(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is unknown or reports no size, which also avoids a
    // division by zero.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(w, &pw, &ph);
        if (pw > 0 && ph > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(pw);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(ph);
        }
    }
    // SDL counts y from the top, touches from the bottom. With a 640x360 point window on a
    // 1280x720 screen, (100, 50) becomes (200, 620).
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}
}  // namespace

InputSystem::InputSystem() {
    Input::Reset();
    // Set directly rather than through SetFocused, so no listener is called.
    focused_ = true;
}

InputSystem::~InputSystem() {
    // Listeners belong to the engine's services and components, which end with it.
    focusListeners_.clear();
    // Pads go before the subsystem quits, because an SDL controller has to be closed while its
    // subsystem is still running.
    pads_.clear();
    if (ownsGamePadSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool InputSystem::EnableGamePads() {
    // SDL counts subsystem starts, so a second call must not start it again: the destructor quits
    // it once. After a failure the flag stays false and a later call tries again.
    if (ownsGamePadSubsystem_) return true;
    ownsGamePadSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return ownsGamePadSubsystem_;
}

void InputSystem::PollInput() { Input::Advance(); }

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: HandleMouse(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys make SDL repeat the down event; only the first one is a real press.
            if (e.key.repeat) break;
            const char* name = SDL_GetKeyName(e.key.keysym.sym);
            // SDL gives an empty name for a key it cannot name, and such a key is skipped.
            if (name && *name) Input::QueueKey(name, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandleGamePad(e); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocused(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocused(true);
            break;
        // A phone sends the game to the background without any change of window focus.
        case SDL_APP_WILLENTERBACKGROUND: SetFocused(false); break;
        case SDL_APP_DIDENTERFOREGROUND: SetFocused(true); break;
        default: break;
    }
}

void InputSystem::HandleMouse(const SDL_Event& e) {
    // SDL repeats every real touch as a mouse event; the finger events already carry it.
    if (e.type == SDL_MOUSEMOTION) {
        // Motion counts only while the left button is held, so hovering never moves a finger.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
        Input::QueueFinger(kMouseFinger, FingerEvent::Move, MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Vector2 at = MouseToScreen(e.button.windowID, e.button.x, e.button.y);
    Input::QueueFinger(kMouseFinger, e.type == SDL_MOUSEBUTTONDOWN ? FingerEvent::Down : FingerEvent::Up, at);
}

// Ids are reused lowest first: with fingers 0 and 1 down, lifting 0 gives the next finger 0 again.
// A real finger can get 0 too, as long as the mouse is not down. Without create, an unknown finger
// yields -1, which no real id can be.
int InputSystem::FingerIdFor(int64_t touchId, int64_t fingerId, bool create) {
    const auto key = std::make_pair(touchId, fingerId);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;
    auto taken = [&](int candidate) {
        if (candidate == kMouseFinger && Input::IsFingerDown(kMouseFinger)) return true;
        for (auto& [k, v] : fingers_)
            if (v == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    fingers_[key] = id;
    return id;
}

void InputSystem::HandleFinger(const SDL_Event& e) {
    // SDL can also report the mouse as a finger of its own pseudo touch device; the mouse
    // events already carry it.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const bool down = e.type == SDL_FINGERDOWN;
    const int id = FingerIdFor(e.tfinger.touchId, e.tfinger.fingerId, down);
    // A motion or lift whose down was never seen has no id and is ignored.
    if (id < 0) return;
    // SDL reports fingers as fractions of the window from the top left: (0.25, 0.25) on 1280x720
    // becomes (320, 540).
    const Vector2 at{e.tfinger.x * static_cast<float>(Screen::width()),
                     (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
    if (down) {
        Input::QueueFinger(id, FingerEvent::Down, at);
    } else if (e.type == SDL_FINGERMOTION) {
        Input::QueueFinger(id, FingerEvent::Move, at);
    } else {
        Input::QueueFinger(id, FingerEvent::Up, at);
        // Frees the id at once. If a new finger takes it within the same frame, TouchTracker holds
        // that down back until the lift has been shown.
        fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
    }
}

void InputSystem::HandleGamePad(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id, so the duplicate check needs the opened pad's instance id.
            GamePad pad(e.cdevice.which);
            const bool known = std::any_of(pads_.begin(), pads_.end(),
                                           [&](const GamePad& p) { return p.instanceId() == pad.instanceId(); });
            if (pad.isOpen() && !known) pads_.push_back(std::move(pad));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads_, [&](const GamePad& p) { return p.instanceId() == e.cdevice.which; });
            // A pad that is gone sends no more axis events, so its last stick position would
            // otherwise stay in force.
            stickX_ = stickY_ = 0;
            Input::SetStick(0, 0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Read whole here; Input takes the dead zone off, so a new setting acts at once.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = GamePad::StickValue(e.caxis.value, 0);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -GamePad::StickValue(e.caxis.value, 0);  // SDL's y points down
            else break;
            // Each event carries one axis, so the other coordinate comes from its last stored
            // value.
            Input::SetStick(stickX_, stickY_);
            break;
        default: {
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // The prefix keeps the pad's "a" apart from the keyboard's. "dpright" becomes "pad
            // dpright", one of the names Input::GetAxis reads.
            if (name) Input::QueueKey(std::string("pad ") + name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
    }
}

// Window and app events can report the same change twice; the early return makes listeners hear it
// once. focused() already gives the new value when they run.
void InputSystem::SetFocused(bool on) {
    if (focused_ == on) return;
    focused_ = on;
    // Ups that happen while another window has the focus never reach us.
    if (!on) Input::ReleaseEverything();
    const auto listeners = focusListeners_;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(on);
}

int InputSystem::AddFocusListener(std::function<void(bool)> listener) {
    focusListeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void InputSystem::RemoveFocusListener(int id) {
    std::erase_if(focusListeners_, [id](const auto& l) { return l.first == id; });
}
