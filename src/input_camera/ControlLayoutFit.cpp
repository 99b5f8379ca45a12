// The part of ControlLayout that keeps the controls apart: the stored places it accepts, and the
// sizes at which no control lies on another, on the mini-map or the banner, or outside the safe area.
#include <fmt/format.h>

#include <algorithm>

#include "input_camera/ControlLayout.hpp"
#include "input_camera/ControlRects.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
// A control that cannot fit at the chosen size shrinks by this much a try, down to the smallest.
constexpr float kScaleStep = 0.01f;
constexpr float kSmallestScale = 0.3f;
}  // namespace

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
        if (ControlRects::Inside(Rect{pivot.x, pivot.y, 0, 0}, area)) {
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
        if (parent && !ControlRects::Inside(r, RectSpace::Of(parent->gameObject()).screenRect())) out.insert(i);
        if (OnAnother(i)) out.insert(i);
        if (!moved.count(Controls[i]->name))
            for (const Rect& region : regions_)
                if (ControlRects::Clash(r, region)) out.insert(i);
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
        if (j != i && ControlRects::Clash(r, ScreenRectOf(j))) return true;
    for (const std::string& path : OtherControls)
        if (const GameObject* other = gameObject().scene().FindByPath(path))
            if (ControlRects::Clash(r, RectSpace::Of(*other).screenRect())) return true;
    return false;
}
