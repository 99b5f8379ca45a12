/*
 * Registers the level's behaviour types with ComponentRegistry, one call per type, so a new one
 * needs both its include and its line here.
 */
#include "level/LevelComponents.hpp"

#include "enemies/GateScript.hpp"
#include "level/BackgroundSounds.hpp"
#include "level/CutSceneHud.hpp"
#include "level/FightLook.hpp"
#include "level/GirlScript.hpp"
#include "level/GirlTrigger.hpp"
#include "level/LifeButton.hpp"
#include "level/Lose.hpp"
#include "level/PanelScript.hpp"
#include "level/TimeScript.hpp"

void RegisterLevelComponents() {
    ComponentRegistry::Register<TimeScript>();
    ComponentRegistry::Register<GirlScript>();
    ComponentRegistry::Register<GirlTrigger>();
    ComponentRegistry::Register<Lose>();
    ComponentRegistry::Register<PanelScript>();
    ComponentRegistry::Register<LifeButton>();
    ComponentRegistry::Register<BackgroundSounds>();
    // Its header sits under enemies/, yet it is registered here with the level's own types.
    ComponentRegistry::Register<GateScript>();
    ComponentRegistry::Register<CutSceneHud>();
    ComponentRegistry::Register<FightLook>();
}
