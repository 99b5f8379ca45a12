/*
 * Places, scales and fades the on-screen controls by the player's settings and lets him drag them
 * elsewhere. Start records each control as the level has it, in originals_, which shares its
 * indices with Controls; later layouts go back to that record, so changes don't pile up. Apply
 * runs on a settings change, on being shown again and when the regions to keep clear change.
 * Between MoveControls and LayoutDone, a drag goes through Grab, PlacePivot and Drop, and only
 * LayoutDone stores the result.
 */
#include "input_camera/ControlLayout.hpp"

#include <algorithm>

#include "input_camera/ControlRects.hpp"
#include "input_camera/Joystick.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"
#include "save/SettingsFile.hpp"

namespace {
// Pairs each graphic, at any depth, with its present alpha. Start calls this before the first
// Apply, so the recorded values are the level's own, not yet faded.
void CollectGraphics(GameObject& go, std::vector<std::pair<Ref<Graphic>, float>>& out) {
    for (Graphic* g : go.GetComponents<Graphic>()) out.push_back({Ref<Graphic>(g), g->color.a});
    for (Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}

std::string CurrentAspect() { return AspectKey(Screen::width(), Screen::height()); }

// Grows `area` over everything an object and its shown children draw; `any` says whether anything was.
void DrawnArea(const GameObject& go, Rect& area, bool& any) {
    if (!go.activeInHierarchy()) return;
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        const Rect r = g->screenRect();
        // The first rectangle replaces `area` outright, since joining it to the starting value
        // could stretch the result.
        area = any ? Rect::FromCorners(glm::min(area.min(), r.min()), glm::max(area.max(), r.max())) : r;
        any = true;
    }
    for (const Transform* child : go.transform().children()) DrawnArea(child->gameObject(), area, any);
}
}  // namespace

void ControlLayout::OnEnable() {
    // Before Start has run there are no recorded originals to lay out from, and Start applies the
    // settings itself.
    listener_ = SettingsFile::Subscribe([this](const PlayerSettings& s) {
        if (started()) Apply(s);
    });
    // Shown again, it catches up with what changed while it was hidden.
    if (started()) Apply(SettingsFile::Current());
}

void ControlLayout::OnDisable() { SettingsFile::Unsubscribe(listener_); }

// Must run before any Apply. Each entry of Controls has to be set and carry a RectTransform.
void ControlLayout::Start() {
    for (const Ref<GameObject>& control : Controls) {
        const RectTransform& rt = *control->GetComponent<RectTransform>();
        Original o{rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, {}};
        CollectGraphics(*control, o.alphas);
        originals_.push_back(std::move(o));
    }
    if (Canvas* canvas = GetComponent<Canvas>()) normalSortingOrder_ = canvas->sortingOrder;
    Apply(SettingsFile::Current());
}

// Apply stores the regions it used, so a change leads to one new layout and not one per frame.
// During layout mode this is held off, as a new layout would override drags that are not stored
// yet.
void ControlLayout::LateUpdate() {
    if (!moving_ && ClearRegions() != regions_) Apply(SettingsFile::Current());
}

void ControlLayout::Apply(const PlayerSettings& settings) {
    // Set first, because LayoutKey, PlaceAsLevel and LevelPosition all read it.
    leftHanded_ = settings.leftHanded;
    regions_ = ClearRegions();
    ControlPositions moved = StoredInside(settings);
    std::vector<float> scales = FitScales(settings.controlScale, moved);
    // Moved controls that lie on another even at the smallest size go back to the level's place.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < originals_.size() && !again; ++i)
            if (moved.count(Controls[i]->name) && OnAnother(i)) {
                // One control goes back per pass and everything is fitted again, since its return
                // can remove or cause another overlap. Each pass shrinks `moved`, so the loop
                // ends.
                moved.erase(Controls[i]->name);
                scales = FitScales(settings.controlScale, moved);
                again = true;
            }
    }
    applied_ = moved;
    for (size_t i = 0; i < originals_.size(); ++i) {
        GameObject& control = *Controls[i];
        // Multiplies the recorded alpha, not the current one: 0.8 at opacity 0.5 gives 0.4, and
        // opacity 1 brings back 0.8.
        for (auto& [graphic, alpha] : originals_[i].alphas)
            if (graphic) graphic->color.a = alpha * settings.controlOpacity;
        if (Joystick* stick = control.GetComponent<Joystick>()) stick->deadZone = settings.deadZone;
    }
    Input::SetStickDeadZone(settings.deadZone);
}

// Each screen shape and each hand has its own key, so positions dragged for one are not stored
// over the other's.
std::string ControlLayout::LayoutKey() const { return CurrentAspect() + (leftHanded_ ? " left-handed" : ""); }

// A path that finds nothing, or an object that draws nothing, adds no entry. LateUpdate's
// comparison therefore also notices an object appearing or vanishing.
std::vector<Rect> ControlLayout::ClearRegions() const {
    std::vector<Rect> out;
    for (const std::string& path : KeepClearOf) {
        const GameObject* go = gameObject().scene().FindByPath(path);
        Rect area;
        bool any = false;
        if (go) DrawnArea(*go, area, any);
        if (any) out.push_back(area);
    }
    return out;
}

// Moves a control up or down, whichever is shorter and stays inside the parent. With the control
// at 100..200 and a region at 150..300, up is 200 and down is 50, so it drops to 50..150. A tie
// goes up, and if neither way fits it stays put.
void ControlLayout::StepAside(size_t i, const std::vector<Rect>& regions) {
    GameObject& control = *Controls[i];
    const Transform* parent = control.transform().parent();
    if (!parent) return;
    const RectSpace outer = RectSpace::Of(parent->gameObject());
    const Rect area = outer.screenRect();
    for (const Rect& region : regions) {
        // Measured again for each region, so a shift made for an earlier one counts.
        const Rect r = RectSpace::Of(control).screenRect();
        if (!ControlRects::Overlap(r, region)) continue;
        const float up = region.yMax() - r.yMin(), down = r.yMax() - region.yMin();
        const bool upFits = r.yMax() + up <= area.yMax(), downFits = r.yMin() - down >= area.yMin();
        float shift = 0;
        if (upFits && (!downFits || up <= down)) shift = up;
        else if (downFits) shift = -down;
        // The shift is in screen units and the position in the parent's, so at a scale of 2 a
        // shift of 50 becomes 25.
        if (shift != 0 && outer.scale.y != 0) control.GetComponent<RectTransform>()->anchoredPosition.y += shift / outer.scale.y;
    }
}

void ControlLayout::PlaceAsLevel(size_t i) {
    const Original& o = originals_[i];
    RectTransform& rt = *Controls[i]->GetComponent<RectTransform>();
    rt.anchorMin = o.anchorMin;
    rt.anchorMax = o.anchorMax;
    rt.pivot = o.pivot;
    rt.anchoredPosition = o.position;
    if (!leftHanded_) return;
    // Mirrored about the canvas's upright centre line: anchors, pivot and offset all flip.
    rt.anchorMin.x = 1 - o.anchorMax.x;
    // Minimum and maximum swap roles so that they stay in order: anchors 0..0.25 become 0.75..1.
    // The values come from the record because rt.anchorMin is already overwritten.
    rt.anchorMax.x = 1 - o.anchorMin.x;
    rt.pivot.x = 1 - o.pivot.x;
    rt.anchoredPosition.x = -o.position.x;
}

Vector2 ControlLayout::LevelPosition(size_t i) const {
    const Vector2 p = originals_[i].position;
    return leftHanded_ ? Vector2{-p.x, p.y} : p;
}

void ControlLayout::KeepInside(size_t i) {
    GameObject& control = *Controls[i];
    const Transform* parent = control.transform().parent();
    if (!parent) return;
    const RectSpace outer = RectSpace::Of(parent->gameObject());
    const Rect area = outer.screenRect();
    const Rect r = RectSpace::Of(control).screenRect();
    // A control larger than the area keeps its lower-left corner inside.
    Vector2 shift{0, 0};
    // The inner min pulls back from the right edge and the outer max from the left. In an area
    // 0..1920, a control at 1850..1950 gets max(-1850, -30) = -30.
    shift.x = std::max(area.xMin() - r.xMin(), std::min(0.0f, area.xMax() - r.xMax()));
    shift.y = std::max(area.yMin() - r.yMin(), std::min(0.0f, area.yMax() - r.yMax()));
    if (shift == Vector2{0, 0} || outer.scale.x == 0 || outer.scale.y == 0) return;
    control.GetComponent<RectTransform>()->anchoredPosition += shift / outer.scale;
}

void ControlLayout::MoveControls() {
    // A second call would forget the drags made so far.
    if (moving_) return;
    moving_ = true;
    dragged_.clear();
    resetInLayout_ = false;
    // Above the pause and settings panels, so the controls can be seen and the drags reach them.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->sortingOrder = layoutSortingOrder;
    if (LayoutBackdrop) LayoutBackdrop->SetActive(true);
    if (LayoutMode) LayoutMode->SetActive(true);
    // Hidden controls are shown so they can be placed too, and remembered so that LayoutDone hides
    // just these again.
    for (const Ref<GameObject>& control : Controls)
        if (control && !control->activeSelf()) {
            control->SetActive(true);
            shownForLayout_.push_back(control);
        }
}

void ControlLayout::LayoutDone() {
    if (!moving_) return;
    // Only what the player dragged changes; a control shifted by the layout itself is not his.
    ControlPositions kept = resetInLayout_ ? ControlPositions{} : applied_;
    for (size_t i : dragged_) {
        const Vector2 p = Controls[i]->GetComponent<RectTransform>()->anchoredPosition;
        // A control dropped within half a unit of its level place counts as unmoved, and its
        // stored position is dropped.
        if (glm::length(p - LevelPosition(i)) > 0.5f) kept[Controls[i]->name] = p;
        else kept.erase(Controls[i]->name);
    }
    moving_ = false;
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->sortingOrder = normalSortingOrder_;
    if (LayoutBackdrop) LayoutBackdrop->SetActive(false);
    if (LayoutMode) LayoutMode->SetActive(false);
    for (const Ref<GameObject>& control : shownForLayout_)
        if (control) control->SetActive(false);
    shownForLayout_.clear();
    const std::string key = LayoutKey();
    SettingsFile::Change([&](PlayerSettings& s) { s.KeepLayout(key, kept); });
}

// Lays the controls out with no moved positions but stores nothing yet. The flag makes LayoutDone
// start from an empty set, to which drags made after the reset are added.
void ControlLayout::LayoutReset() {
    const PlayerSettings& settings = SettingsFile::Current();
    FitScales(settings.controlScale, {});
    dragged_.clear();
    resetInLayout_ = true;
}

int ControlLayout::ControlAt(const Vector2& screen) const {
    // Runs from the last control to the first, so the later one wins where two overlap. The test
    // comes before the decrement, which lets the unsigned index stop cleanly after 0.
    for (size_t i = Controls.size(); i-- > 0;)
        if (Controls[i] && Controls[i]->activeInHierarchy() && RectSpace::Of(*Controls[i]).screenRect().Contains(screen))
            return static_cast<int>(i);
    return -1;
}

Vector2 ControlLayout::PivotOnScreen(int index) const { return RectSpace::Of(*Controls[static_cast<size_t>(index)]).origin; }

// Gives Drop a place to return to even if the drag never crosses a free spot.
void ControlLayout::Grab(int index) {
    clearAt_ = Controls[static_cast<size_t>(index)]->GetComponent<RectTransform>()->anchoredPosition;
}

void ControlLayout::PlacePivot(int index, const Vector2& screen) {
    const size_t i = static_cast<size_t>(index);
    const Transform* parent = Controls[i]->transform().parent();
    const Vector2 scale = parent ? RectSpace::Of(parent->gameObject()).scale : Vector2{1, 1};
    if (scale.x == 0 || scale.y == 0) return;
    Vector2& position = Controls[i]->GetComponent<RectTransform>()->anchoredPosition;
    position += (screen - PivotOnScreen(index)) / scale;
    // Must come before the overlap test, because pushing the control back inside can put it on
    // another. `position` is a reference, so clearAt_ receives the corrected place.
    KeepInside(i);
    if (!OnAnother(i)) clearAt_ = position;
    dragged_.insert(i);
}

// Goes back to the last free place along the drag, which may be far from where it began.
void ControlLayout::Drop(int index) {
    const size_t i = static_cast<size_t>(index);
    if (OnAnother(i)) Controls[i]->GetComponent<RectTransform>()->anchoredPosition = clearAt_;
}
