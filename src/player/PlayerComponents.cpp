#include "player/PlayerComponents.hpp"

#include "input_camera/Joystick.hpp"
#include "input_camera/Toucham.hpp"
#include "player/Hero.hpp"
#include "player/Layertriscript.hpp"

void RegisterPlayerComponents() {
    ComponentRegistry::Register<Hero>();
    ComponentRegistry::Register<Layertriscript>();
    ComponentRegistry::Register<Joystick>();
    ComponentRegistry::Register<Toucham>();
}
