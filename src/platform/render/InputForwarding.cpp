/*
 * Passes the event to the InputSystem service, or drops it without one.
 */
#include "platform/render/InputForwarding.hpp"

#include <SDL.h>

#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"

void ForwardToInput(const SDL_Event& e) {
    if (auto* input = Engine::Service<InputSystem>()) input->HandleSdlEvent(e);
}
