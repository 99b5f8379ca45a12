/*
 * Registers each front-end component type with the ComponentRegistry, one call per class, so that
 * scenes can name them.
 */
#include "frontend/FrontendComponents.hpp"

#include "frontend/EndingScreen.hpp"
#include "frontend/GameRule.hpp"
#include "frontend/LevelAudioSfx.hpp"
#include "frontend/LevelController.hpp"
#include "frontend/LevelSelection.hpp"
#include "frontend/LoadingScript.hpp"
#include "frontend/LockButton.hpp"
#include "frontend/SSSfx.hpp"
#include "frontend/SettingsPanel.hpp"
#include "frontend/StartScript.hpp"
#include "input_camera/ControlLayoutButton.hpp"

// A new front-end component needs both its include above and a line here, or the scene loader will
// not know its class name. The calls only register types; no component is created by them.
void RegisterFrontendComponents() {
    ComponentRegistry::Register<StartScript>();
    ComponentRegistry::Register<GameRule>();
    ComponentRegistry::Register<SSSfx>();
    ComponentRegistry::Register<LevelController>();
    ComponentRegistry::Register<LevelSelection>();
    ComponentRegistry::Register<LockButton>();
    ComponentRegistry::Register<EndingScreen>();
    ComponentRegistry::Register<LoadingScript>();
    ComponentRegistry::Register<LevelAudioSfx>();
    ComponentRegistry::Register<SettingsPanel>();
    ComponentRegistry::Register<ControlLayoutButton>();  // the settings panel carries it, on the start screen too
}
