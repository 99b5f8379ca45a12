#pragma once
// The game's view of the player's input in this frame: touches with phases, the named axes
// "Horizontal" and "Vertical" (-1..1), and keys by name ("a", "left", "space", "left shift",
// "pad a" for game-pad buttons). InputSystem fills it at the start of every frame.
#include <string>
#include <string_view>

#include "platform/input/Screen.hpp"
#include "platform/input/Touch.hpp"

class InputSystem;

class Input {
public:
    static int touchCount();
    // Touch i of this frame (0 <= i < touchCount()), in the order the fingers went down.
    static Touch GetTouch(int index);

    // "Horizontal" (D / right arrow +1, A / left arrow -1) or "Vertical" (W / up +1,
    // S / down -1), plus a game pad's left stick and d-pad, clamped to -1..1; a value set with
    // SetAxis wins until it is cleared.
    static float GetAxis(std::string_view name);
    // Held now / went down in this frame / went up in this frame; names ignore letter case.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // The game pad stick's dead zone on each axis (keys stay digital); 0.2 until the player's
    // settings give another, kept within 0..0.95.
    static void SetStickDeadZone(float deadZone);
    static float stickDeadZone();

    // --- injection, for tests and the headless timeline (takes effect at the next frame) ---
    // Began puts a finger down, Moved moves it, Ended lifts it, Canceled cancels it;
    // Stationary changes nothing.
    static void InjectTouch(int fingerId, TouchPhase phase, const Vector2& position);
    // Overrides an axis (clamped to -1..1) until ClearAxis.
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);
    static void InjectKey(std::string_view name, bool down);
    // Forgets every touch, key, override, stick position and dead zone (a fresh engine).
    static void Reset();

private:
    friend class InputSystem;
    // Applies the queued events: the start of a frame.
    static void Advance();
    static void QueueFinger(int fingerId, FingerEvent kind, const Vector2& position);
    static void QueueKey(std::string_view name, bool down);
    static bool IsFingerDown(int fingerId);
    static void SetStick(float x, float y);
    // Lifts every finger and key at the next frame (focus lost).
    static void ReleaseEverything();
};
