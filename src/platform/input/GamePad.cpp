#include "platform/input/GamePad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

void GamePad::Closer::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

GamePad::GamePad(int deviceIndex) : handle_(SDL_GameControllerOpen(deviceIndex)) {
    if (handle_) instanceId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle_.get()));
}

float GamePad::StickValue(int raw, float deadZone) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float mag = std::fabs(v);
    if (mag <= deadZone) return 0.0f;
    // Rescaled so the stick still reaches 1 at its rim and rises smoothly from the dead zone.
    return std::copysign((mag - deadZone) / (1.0f - deadZone), v);
}
