#include "GameComponents.hpp"

#include "frontend/FrontendComponents.hpp"
#include "platform/core/Reflect.hpp"
#include "player/PlayerComponents.hpp"

void RegisterGameComponents() {
    RegisterFrontendComponents();
    RegisterPlayerComponents();
}
