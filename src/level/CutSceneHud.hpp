#pragma once
// Takes the play controls and the mini-map off the screen while a cut-scene camera shows (the
// girl's at time-up, the win's) and brings back those it took once the play camera returns. It
// hides the controls through their active flag, as the panels do, so a stick held at that moment
// lets go as a lifted finger does.
#include <utility>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Graphic.hpp"

class CutSceneHud : public Behaviour {
public:
    std::vector<Ref<Camera>> CutSceneCameras;  // while any of these is enabled the HUD is hidden
    std::vector<Ref<GameObject>> Hud;          // switched off: the stick, the buttons, the map's view
    // Drawn clear instead of switched off: the mini-map's frame, which the controls' layout keeps
    // clear of, so the controls do not move while it is away.
    std::vector<Ref<GameObject>> Veiled;

    // After the frame's rules, so a camera switched this frame hides the HUD before it is drawn.
    void LateUpdate() override;

    QM_COMPONENT(CutSceneHud, fields(CutSceneCameras, Hud, Veiled))

private:
    bool cutting_ = false;
    std::vector<Ref<GameObject>> taken_;              // the HUD pieces shown when the cut-scene began
    std::vector<std::pair<Ref<Graphic>, float>> veiled_;  // each with its opacity before
    void Hide();
    void Show();
};
