/*
 * Adds both advert component classes to the registry for scene loading.
 */
#include "adverts/AdvertComponents.hpp"

#include "adverts/Adscript.hpp"
#include "adverts/vantixAdscript.hpp"

void RegisterAdvertComponents() {
    ComponentRegistry::Register<vantixAdscript>();
    ComponentRegistry::Register<Adscript>();
}
