#pragma once
// Fits a level's on-screen controls to the player's hand: mirrored for the left hand (stick on
// the right, buttons on the left), sized, made more or less see-through and placed where the
// player dragged them for this screen shape, with the stick's dead zone for touch and pad alike.
// Applied when the level starts and whenever the settings change. It also runs the layout mode,
// in which the player drags the stick and each button inside the safe area.
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/input/Rect.hpp"
#include "save/PlayerSettings.hpp"

class Graphic;

class ControlLayout : public Behaviour {
public:
    std::vector<Ref<GameObject>> Controls;  // the stick's pad and each button, each moved as a whole
    Ref<GameObject> LayoutBackdrop;          // dims the level under the controls in layout mode
    Ref<GameObject> LayoutMode;              // the layout mode's overlay: takes the drags, holds done and reset
    int layoutSortingOrder = 100;            // the canvas's order in layout mode, above every panel
    // Objects (by path, with what they draw beneath them) a control in its level place moves up or
    // down to keep clear of: the mini-map, the advert banner. A mirrored layout would cover them.
    std::vector<std::string> KeepClearOf;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Lays the controls out again when a kept-clear object comes, goes or moves (a banner shown late).
    void LateUpdate() override;

    // Puts every control where the settings say, at their size and opacity, and sets the dead zone.
    void Apply(const PlayerSettings& settings);
    // Opens the layout mode over the level (the "move controls" button), with every control shown,
    // even those a panel has hidden.
    void MoveControls();
    // Keeps the positions for this screen shape and closes the layout mode; controls a panel had
    // hidden go again.
    void LayoutDone();
    // Puts every control back where the level has it (kept once done).
    void LayoutReset();
    // True while the layout mode is open.
    bool moving() const { return moving_; }

    // The control under a screen point, topmost first; -1 when none.
    int ControlAt(const Vector2& screen) const;
    // Moves control `index` so its pivot lies at a screen point, as far as the safe area allows.
    void PlacePivot(int index, const Vector2& screen);
    // The screen position of a control's pivot.
    Vector2 PivotOnScreen(int index) const;

    QM_COMPONENT(ControlLayout, fields(Controls, LayoutBackdrop, LayoutMode, layoutSortingOrder, KeepClearOf),
                 ops(MoveControls, LayoutDone, LayoutReset))

private:
    // A control as the level file has it, before any setting.
    struct Original {
        Vector2 anchorMin, anchorMax, pivot, position;
        std::vector<std::pair<Ref<Graphic>, float>> alphas;  // every image and label on it, with its alpha
    };
    // Where control i sits with no moved position: the level's place, mirrored for the left hand.
    void PlaceAsLevel(size_t i);
    // Shifts control i back inside the canvas (the safe area) when any of it pokes out.
    void KeepInside(size_t i);
    // The screen rectangles of the kept-clear objects there are now.
    std::vector<Rect> ClearRegions() const;
    // Moves control i up or down, whichever is less, off any kept-clear region, if it fits there.
    void StepAside(size_t i, const std::vector<Rect>& regions);

    std::vector<Original> originals_;
    std::vector<Rect> regions_;  // the kept-clear regions the last layout avoided
    std::vector<Ref<GameObject>> shownForLayout_;  // hidden controls the layout mode brought up
    bool leftHanded_ = false;
    bool moving_ = false;
    int normalSortingOrder_ = 0;
    int listener_ = 0;
};
