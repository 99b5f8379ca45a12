/*
 * Opens an SDL controller and turns its raw stick readings into axis values.
 */
#include "platform/input/GamePad.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/input/DeadZone.hpp"

void GamePad::Closer::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

GamePad::GamePad(int deviceIndex) : handle_(SDL_GameControllerOpen(deviceIndex)) {
    if (handle_) instanceId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle_.get()));
}

float GamePad::StickValue(int raw, float deadZone) {
    // Dividing by 32767 puts -32768 just past -1, hence the clamp.
    return ApplyDeadZone(std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f), deadZone);
}
