#include "input_camera/ControlLayout.hpp"

#include <algorithm>

#include "input_camera/Joystick.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"
#include "save/SettingsFile.hpp"

namespace {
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
        area = any ? Rect::FromCorners(glm::min(area.min(), r.min()), glm::max(area.max(), r.max())) : r;
        any = true;
    }
    for (const Transform* child : go.transform().children()) DrawnArea(child->gameObject(), area, any);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Half a pixel of slack for rounding, so a control flush with an edge or a neighbour still fits.
constexpr float kSlack = 0.5f;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

bool Clash(const Rect& a, const Rect& b) {
    const Rect shrunk{a.x + kSlack, a.y + kSlack, a.width - 2 * kSlack, a.height - 2 * kSlack};
    return Overlap(shrunk, b);
}

// A control that cannot fit at the chosen size shrinks by this much a try, down to the smallest.
constexpr float kScaleStep = 0.01f;
constexpr float kSmallestScale = 0.3f;
}  // namespace

void ControlLayout::OnEnable() {
    listener_ = SettingsFile::Subscribe([this](const PlayerSettings& s) {
        if (started()) Apply(s);
    });
    // Shown again, it catches up with what changed while it was hidden.
    if (started()) Apply(SettingsFile::Current());
}

void ControlLayout::OnDisable() { SettingsFile::Unsubscribe(listener_); }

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

void ControlLayout::LateUpdate() {
    if (!moving_ && ClearRegions() != regions_) Apply(SettingsFile::Current());
}

void ControlLayout::Apply(const PlayerSettings& settings) {
    leftHanded_ = settings.leftHanded;
    regions_ = ClearRegions();
    ControlPositions moved = StoredInside(settings);
    std::vector<float> scales = FitScales(settings.controlScale, moved);
    // Moved controls that lie on another even at the smallest size go back to the level's place.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < originals_.size() && !again; ++i)
            if (moved.count(Controls[i]->name) && OnAnother(i)) {
                moved.erase(Controls[i]->name);
                scales = FitScales(settings.controlScale, moved);
                again = true;
            }
    }
    applied_ = moved;
    for (size_t i = 0; i < originals_.size(); ++i) {
        GameObject& control = *Controls[i];
        for (auto& [graphic, alpha] : originals_[i].alphas)
            if (graphic) graphic->color.a = alpha * settings.controlOpacity;
        if (Joystick* stick = control.GetComponent<Joystick>()) stick->deadZone = settings.deadZone;
    }
    Input::SetStickDeadZone(settings.deadZone);
}

std::string ControlLayout::LayoutKey() const { return CurrentAspect() + (leftHanded_ ? " left-handed" : ""); }

ControlPositions ControlLayout::StoredInside(const PlayerSettings& settings) {
    ControlPositions out;
    const auto layout = settings.layouts.find(LayoutKey());
    if (layout == settings.layouts.end()) return out;
    for (size_t i = 0; i < originals_.size(); ++i) {
        const std::string& name = Controls[i]->name;
        const auto at = layout->second.find(name);
        if (at == layout->second.end()) continue;
        const Transform* parent = Controls[i]->transform().parent();
        if (!parent) continue;
        PlaceAsLevel(i);
        Controls[i]->GetComponent<RectTransform>()->anchoredPosition = at->second;
        const Vector2 pivot = RectSpace::Of(*Controls[i]).origin;
        const Rect area = RectSpace::Of(parent->gameObject()).screenRect();
        if (Inside(Rect{pivot.x, pivot.y, 0, 0}, area)) {
            out[name] = at->second;
            continue;
        }
        // Once per stored place, not at every new layout.
        const std::string what =
            fmt::format("{} for {}, ({:g}, {:g}),", Log::Quote(name), layout->first, at->second.x, at->second.y);
        if (refusedLogged_.insert(what).second)
            Log::Writef("controls: the stored place of {} is outside the safe area; the level's place is used", what);
    }
    return out;
}

void ControlLayout::LayOut(const std::vector<float>& scales, const ControlPositions& moved) {
    for (size_t i = 0; i < originals_.size(); ++i) {
        GameObject& control = *Controls[i];
        PlaceAsLevel(i);
        const auto at = moved.find(control.name);
        if (at != moved.end()) control.GetComponent<RectTransform>()->anchoredPosition = at->second;
        control.transform().SetLocalScale({scales[i], scales[i], 1});
        KeepInside(i);
        // A control the player placed stays where the player put it.
        if (at == moved.end()) StepAside(i, regions_);
    }
}

std::set<size_t> ControlLayout::Clashes(const ControlPositions& moved) const {
    std::set<size_t> out;
    for (size_t i = 0; i < originals_.size(); ++i) {
        const Rect r = ScreenRectOf(i);
        const Transform* parent = Controls[i]->transform().parent();
        if (parent && !Inside(r, RectSpace::Of(parent->gameObject()).screenRect())) out.insert(i);
        if (OnAnother(i)) out.insert(i);
        if (!moved.count(Controls[i]->name))
            for (const Rect& region : regions_)
                if (Clash(r, region)) out.insert(i);
    }
    return out;
}

std::vector<float> ControlLayout::FitScales(float chosen, const ControlPositions& moved) {
    std::vector<float> scales(originals_.size(), chosen);
    for (;;) {
        LayOut(scales, moved);
        bool shrunk = false;
        for (size_t i : Clashes(moved))
            if (scales[i] > kSmallestScale) {
                scales[i] = std::max(kSmallestScale, scales[i] - kScaleStep);
                shrunk = true;
            }
        if (!shrunk) return scales;
    }
}

Rect ControlLayout::ScreenRectOf(size_t i) const { return RectSpace::Of(*Controls[i]).screenRect(); }

bool ControlLayout::OnAnother(size_t i) const {
    const Rect r = ScreenRectOf(i);
    for (size_t j = 0; j < originals_.size(); ++j)
        if (j != i && Clash(r, ScreenRectOf(j))) return true;
    for (const std::string& path : OtherControls)
        if (const GameObject* other = gameObject().scene().FindByPath(path))
            if (Clash(r, RectSpace::Of(*other).screenRect())) return true;
    return false;
}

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

void ControlLayout::StepAside(size_t i, const std::vector<Rect>& regions) {
    GameObject& control = *Controls[i];
    const Transform* parent = control.transform().parent();
    if (!parent) return;
    const RectSpace outer = RectSpace::Of(parent->gameObject());
    const Rect area = outer.screenRect();
    for (const Rect& region : regions) {
        const Rect r = RectSpace::Of(control).screenRect();
        if (!Overlap(r, region)) continue;
        const float up = region.yMax() - r.yMin(), down = r.yMax() - region.yMin();
        const bool upFits = r.yMax() + up <= area.yMax(), downFits = r.yMin() - down >= area.yMin();
        float shift = 0;
        if (upFits && (!downFits || up <= down)) shift = up;
        else if (downFits) shift = -down;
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
    shift.x = std::max(area.xMin() - r.xMin(), std::min(0.0f, area.xMax() - r.xMax()));
    shift.y = std::max(area.yMin() - r.yMin(), std::min(0.0f, area.yMax() - r.yMax()));
    if (shift == Vector2{0, 0} || outer.scale.x == 0 || outer.scale.y == 0) return;
    control.GetComponent<RectTransform>()->anchoredPosition += shift / outer.scale;
}

void ControlLayout::MoveControls() {
    if (moving_) return;
    moving_ = true;
    dragged_.clear();
    resetInLayout_ = false;
    // Above the pause and settings panels, so the controls can be seen and the drags reach them.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->sortingOrder = layoutSortingOrder;
    if (LayoutBackdrop) LayoutBackdrop->SetActive(true);
    if (LayoutMode) LayoutMode->SetActive(true);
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
    SettingsFile::Change([&](PlayerSettings& s) {
        if (kept.empty()) s.layouts.erase(key);
        else s.layouts[key] = kept;
    });
}

void ControlLayout::LayoutReset() {
    const PlayerSettings& settings = SettingsFile::Current();
    FitScales(settings.controlScale, {});
    dragged_.clear();
    resetInLayout_ = true;
}

int ControlLayout::ControlAt(const Vector2& screen) const {
    for (size_t i = Controls.size(); i-- > 0;)
        if (Controls[i] && Controls[i]->activeInHierarchy() && RectSpace::Of(*Controls[i]).screenRect().Contains(screen))
            return static_cast<int>(i);
    return -1;
}

Vector2 ControlLayout::PivotOnScreen(int index) const { return RectSpace::Of(*Controls[static_cast<size_t>(index)]).origin; }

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
    KeepInside(i);
    if (!OnAnother(i)) clearAt_ = position;
    dragged_.insert(i);
}

void ControlLayout::Drop(int index) {
    const size_t i = static_cast<size_t>(index);
    if (OnAnother(i)) Controls[i]->GetComponent<RectTransform>()->anchoredPosition = clearAt_;
}
