#pragma once
// The loading screen: the bar grows one step per frame step and, on the 699th step, the chosen
// level is loaded.
#include "platform/core/Behaviour.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

class LoadingScript : public Behaviour {
public:
    Ref<Image> LoadRender;  // the bar; its horizontal scale is its length
    Ref<Text> GetReady;     // hidden until the level load is requested

    // Hides GetReady before the first frame.
    void Start() override;
    // Runs Loading() once per frame step.
    void Update() override;
    // One frame step of the bar; requests the level load once, when the bar is full.
    void Loading();
    // Opens the store page of the maker's other game.
    void GotoTovi();

    QM_COMPONENT(LoadingScript, fields(LoadRender, GetReady), ops(Loading, GotoTovi))

private:
    float LoadStart = 1;        // progress, one step per frame step
    const float MaxLoad = 700;  // progress at which the bar stops growing
};
