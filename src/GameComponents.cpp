/*
 * Fills the component registry in one call, first through each group's own function and then with
 * the screen layout classes registered directly. It has to run before a scene naming any of these
 * components is loaded, and it also connects the settings volumes.
 */
#include "GameComponents.hpp"

#include "adverts/AdvertComponents.hpp"
#include "enemies/EnemyComponents.hpp"
#include "frontend/FrontendComponents.hpp"
#include "frontend/SettingsVolumes.hpp"
#include "input_camera/ControlLayout.hpp"
#include "input_camera/ControlLayoutButton.hpp"
#include "input_camera/ControlLayoutMode.hpp"
#include "input_camera/SafeAreaViewport.hpp"
#include "level/LevelComponents.hpp"
#include "platform/core/Reflect.hpp"
#include "player/PlayerComponents.hpp"

void RegisterGameComponents() {
    RegisterFrontendComponents();
    RegisterPlayerComponents();
    RegisterEnemyComponents();
    RegisterLevelComponents();
    RegisterAdvertComponents();
    SettingsVolumes::Connect();  // every run plays at the player's volumes
    ComponentRegistry::Register<SafeAreaViewport>();
    ComponentRegistry::Register<ControlLayout>();
    ComponentRegistry::Register<ControlLayoutMode>();
    ComponentRegistry::Register<ControlLayoutButton>();
}
