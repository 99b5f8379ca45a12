#include "GameComponents.hpp"

#include "platform/core/Reflect.hpp"

void RegisterGameComponents() {}
