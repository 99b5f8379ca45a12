#include "frontend/LoadingScript.hpp"

#include "frontend/LevelSelection.hpp"
#include "frontend/StorePages.hpp"
#include "platform/core/Engine.hpp"

void LoadingScript::Start() { GetReady->SetEnabled(false); }

void LoadingScript::Update() { Loading(); }

void LoadingScript::Loading() {
    LoadStart += 1;
    if (LoadStart < MaxLoad) LoadRender->transform().SetLocalScale({LoadStart, 1, 1});
    // Steps of 1 from 1 are exact in a float; later frames are past 700, so the load is asked once.
    if (LoadStart == 700) {
        GetReady->SetEnabled(true);
        SceneManager::LoadScene(LevelSelection::ChooseLevel);
    }
}

void LoadingScript::GotoTovi() { StorePages::Open("toviGame"); }
