/*
 * Claims the shared place on waking and starting, and forwards rewards to panelscript.
 */
#include "adverts/Adscript.hpp"

void Adscript::Awake() {
    if (Adscript* older = AdInstance.get(); older && older != this) Destroy(*older);
    AdInstance = *this;
}

void Adscript::Start() { AdInstance = *this; }

void Adscript::Rewarded() { panelscript->Rewarded(); }
