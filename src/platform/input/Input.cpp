/*
 * Keeps one input state for the whole program and answers the game's queries from it. Platform
 * events and injected ones go into the same touch and key queues, so the game can't tell them
 * apart, and they show in queries only after the next Advance(). The stick position, its dead zone
 * and the axis overrides bypass those queues and count from the next GetAxis() call.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/input/DeadZone.hpp"
#include "platform/input/GamePad.hpp"
#include "platform/input/KeyStates.hpp"
#include "platform/input/TouchTracker.hpp"

namespace {
struct InputState {
    TouchTracker touches;
    KeyStates keys;
    std::map<std::string, float, std::less<>> axisOverrides;
    std::set<std::string, std::less<>> unknownAxesLogged;
    Vector2 stick{0, 0};  // the pad's left stick as read, before its dead zone
    float stickDeadZone = GamePad::kDeadZone;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialization.
InputState& State() {
    static InputState s;
    return s;
}

// Each direction counts once however many of its three keys are held: "d" with "right" gives 1,
// and "d" with "a" cancels to 0.
float KeyAxis(const KeyStates& k, const char* plus, const char* plusArrow, const char* plusPad,
              const char* minus, const char* minusArrow, const char* minusPad) {
    float v = 0;
    if (k.held(plus) || k.held(plusArrow) || k.held(plusPad)) v += 1;
    if (k.held(minus) || k.held(minusArrow) || k.held(minusPad)) v -= 1;
    return v;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& all = State().touches.touches();
    // A bad index yields a default Touch, which reads as finger 0 in phase Began, so callers must
    // check touchCount() first.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::Writef("Input::GetTouch({}) out of range: {} touches this frame", index, all.size());
        return {};
    }
    return all[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    InputState& s = State();
    // An override replaces keys and stick rather than adding to them, and works for any axis name.
    if (auto it = s.axisOverrides.find(name); it != s.axisOverrides.end()) return it->second;
    float v;
    if (name == "Horizontal") {
        // With a dead zone of 0.2, a stick at 0.6 adds (0.6 - 0.2) / 0.8 = 0.5; with "d" held the
        // sum is 1.5, which the final clamp cuts to 1.
        v = KeyAxis(s.keys, "d", "right", "pad dpright", "a", "left", "pad dpleft") +
            ApplyDeadZone(s.stick.x, s.stickDeadZone);
    } else if (name == "Vertical") {
        v = KeyAxis(s.keys, "w", "up", "pad dpup", "s", "down", "pad dpdown") +
            ApplyDeadZone(s.stick.y, s.stickDeadZone);
    } else {
        // The insert succeeds only for a new name, so an axis polled every frame logs one line.
        if (s.unknownAxesLogged.insert(std::string(name)).second)
            Log::Writef("Input axis '{}' is not set up; it reads 0", Log::Quote(name));
        return 0;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

bool Input::GetKey(std::string_view name) { return State().keys.held(name); }
bool Input::GetKeyDown(std::string_view name) { return State().keys.pressed(name); }
bool Input::GetKeyUp(std::string_view name) { return State().keys.released(name); }

void Input::InjectTouch(int fingerId, TouchPhase phase, const Vector2& position) {
    switch (phase) {
        case TouchPhase::Began: State().touches.Queue(fingerId, FingerEvent::Down, position); break;
        case TouchPhase::Moved: State().touches.Queue(fingerId, FingerEvent::Move, position); break;
        case TouchPhase::Ended: State().touches.Queue(fingerId, FingerEvent::Up, position); break;
        case TouchPhase::Canceled: State().touches.Queue(fingerId, FingerEvent::Cancel, position); break;
        case TouchPhase::Stationary: break;
    }
}

void Input::SetAxis(std::string_view name, float value) {
    State().axisOverrides[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::ClearAxis(std::string_view name) {
    auto& o = State().axisOverrides;
    if (auto it = o.find(name); it != o.end()) o.erase(it);
}

void Input::InjectKey(std::string_view name, bool down) { State().keys.Queue(name, down); }

void Input::Reset() {
    InputState& s = State();
    s.touches.Clear();
    s.keys.Clear();
    s.axisOverrides.clear();
    s.stick = {0, 0};
    s.stickDeadZone = GamePad::kDeadZone;
}

// The same limits as in ApplyDeadZone(), so stickDeadZone() reports the value really applied: 1 is
// stored as 0.95.
void Input::SetStickDeadZone(float deadZone) { State().stickDeadZone = std::clamp(deadZone, 0.0f, 0.95f); }

float Input::stickDeadZone() { return State().stickDeadZone; }

void Input::Advance() {
    State().touches.Advance();
    State().keys.Advance();
}

void Input::QueueFinger(int fingerId, FingerEvent kind, const Vector2& position) {
    State().touches.Queue(fingerId, kind, position);
}

void Input::QueueKey(std::string_view name, bool down) { State().keys.Queue(name, down); }

bool Input::IsFingerDown(int fingerId) { return State().touches.IsDown(fingerId); }

void Input::SetStick(float x, float y) { State().stick = {x, y}; }

void Input::ReleaseEverything() {
    State().touches.CancelAll();
    State().keys.ReleaseAll();
    // The stick has no queue, so it is centred at once; otherwise GetAxis() would keep its last
    // deflection until the next SetStick(). Axis overrides stay in force.
    State().stick = {0, 0};
}
