#include "GameComponents.hpp"

#include "adverts/AdvertComponents.hpp"
#include "enemies/EnemyComponents.hpp"
#include "frontend/FrontendComponents.hpp"
#include "level/LevelComponents.hpp"
#include "platform/core/Reflect.hpp"
#include "player/PlayerComponents.hpp"

void RegisterGameComponents() {
    RegisterFrontendComponents();
    RegisterPlayerComponents();
    RegisterEnemyComponents();
    RegisterLevelComponents();
    RegisterAdvertComponents();
}
