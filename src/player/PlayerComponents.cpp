/*
 * Passes fourteen component classes to the ComponentRegistry in one call, nine from the player
 * folder and five from input_camera.
 */
#include "player/PlayerComponents.hpp"

#include "input_camera/CameraControll.hpp"
#include "input_camera/GirlDirection.hpp"
#include "input_camera/Joystick.hpp"
#include "input_camera/MapScript.hpp"
#include "input_camera/Toucham.hpp"
#include "player/AddHealth.hpp"
#include "player/AttackBlock.hpp"
#include "player/Footsteps.hpp"
#include "player/HealthBar.hpp"
#include "player/Hero.hpp"
#include "player/Layertriscript.hpp"
#include "player/PlayerAttack.hpp"
#include "player/PlayerSoundScript.hpp"
#include "player/RestrictArea.hpp"

// Registration is by type, not by object, so a further component needs both its header above and
// its own line here.
void RegisterPlayerComponents() {
    ComponentRegistry::Register<Hero>();
    ComponentRegistry::Register<Layertriscript>();
    ComponentRegistry::Register<AttackBlock>();
    ComponentRegistry::Register<PlayerAttack>();
    ComponentRegistry::Register<PlayerSoundScript>();
    ComponentRegistry::Register<Footsteps>();
    // Hero lists a reference to this type among its component fields.
    ComponentRegistry::Register<Joystick>();
    ComponentRegistry::Register<Toucham>();
    ComponentRegistry::Register<CameraControll>();
    ComponentRegistry::Register<MapScript>();
    ComponentRegistry::Register<GirlDirection>();
    ComponentRegistry::Register<HealthBar>();
    // This is the component class, not the HealthBar method of the same name that Hero's revives
    // call.
    ComponentRegistry::Register<AddHealth>();
    ComponentRegistry::Register<RestrictArea>();
}
