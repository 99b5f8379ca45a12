#pragma once
// Fits a level's on-screen controls to the player's hand: mirrored for the left hand (stick on
// the right, buttons on the left), sized, made more or less see-through and placed where the
// player dragged them for this screen shape and hand, with the stick's dead zone for touch and pad
// alike. No control ever lies on another: one that would at the chosen size is drawn smaller.
// Applied when the level starts and whenever the settings change. It also runs the layout mode,
// in which the player drags the stick and each button inside the safe area.
#include <set>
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
    // Controls of other canvases (by path: the pause button) that none of these may lie on, shown or not.
    std::vector<std::string> OtherControls;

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
    // Keeps the places of the controls the player dragged for this screen shape and hand (the
    // others keep theirs) and closes the layout mode; controls a panel had hidden go again.
    void LayoutDone();
    // Puts every control back where the level has it (kept once done).
    void LayoutReset();
    // The key of the stored layout for this screen shape and hand: "19.5:9", "19.5:9 left-handed".
    std::string LayoutKey() const;
    // True while the layout mode is open.
    bool moving() const { return moving_; }

    // The control under a screen point, topmost first; -1 when none.
    int ControlAt(const Vector2& screen) const;
    // A finger takes control `index` to drag it.
    void Grab(int index);
    // Moves control `index` so its pivot lies at a screen point, as far as the safe area allows.
    // On the way it may pass over another control.
    void PlacePivot(int index, const Vector2& screen);
    // The finger lets go: a control left lying on another goes back to the last place on the way
    // where it lay on none.
    void Drop(int index);
    // The screen position of a control's pivot.
    Vector2 PivotOnScreen(int index) const;

    QM_COMPONENT(ControlLayout, fields(Controls, LayoutBackdrop, LayoutMode, layoutSortingOrder, KeepClearOf,
                                        OtherControls),
                 ops(MoveControls, LayoutDone, LayoutReset))

private:
    // A control as the level file has it, before any setting.
    struct Original {
        Vector2 anchorMin, anchorMax, pivot, position;
        std::vector<std::pair<Ref<Graphic>, float>> alphas;  // every image and label on it, with its alpha
    };
    // Where control i sits with no moved position: the level's place, mirrored for the left hand.
    void PlaceAsLevel(size_t i);
    // That place's anchored position.
    Vector2 LevelPosition(size_t i) const;
    // Shifts control i back inside the canvas (the safe area) when any of it pokes out.
    void KeepInside(size_t i);
    // The screen rectangles of the kept-clear objects there are now.
    std::vector<Rect> ClearRegions() const;
    // Moves control i up or down, whichever is less, off any kept-clear region, if it fits there.
    void StepAside(size_t i, const std::vector<Rect>& regions);
    // The stored places for this shape and hand whose pivot lies inside the safe area; the others
    // are refused with one log line each.
    ControlPositions StoredInside(const PlayerSettings& settings);
    // Lays every control out at its size, at its moved place or the level's.
    void LayOut(const std::vector<float>& scales, const ControlPositions& moved);
    // The controls that lie on another control, on a kept-clear region (unless moved there by the
    // player) or outside the safe area.
    std::set<size_t> Clashes(const ControlPositions& moved) const;
    // Each control's size: the chosen one, or less for those that cannot fit at it.
    std::vector<float> FitScales(float chosen, const ControlPositions& moved);
    // Whether control i lies on another control.
    bool OnAnother(size_t i) const;
    Rect ScreenRectOf(size_t i) const;

    std::vector<Original> originals_;
    std::vector<Rect> regions_;  // the kept-clear regions the last layout avoided
    std::vector<Ref<GameObject>> shownForLayout_;  // hidden controls the layout mode brought up
    ControlPositions applied_;     // the stored places in use
    std::set<size_t> dragged_;     // controls the player dragged in this layout mode
    bool resetInLayout_ = false;   // Reset was pressed in this layout mode
    Vector2 clearAt_{0, 0};        // the last place of the dragged control where it lay on no other
    std::set<std::string> refusedLogged_;  // stored places already reported as refused
    bool leftHanded_ = false;
    bool moving_ = false;
    int normalSortingOrder_ = 0;
    int listener_ = 0;
};
