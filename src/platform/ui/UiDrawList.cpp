#include "platform/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectSpace.hpp"

namespace {
struct Shown {
    Graphic* graphic;
    const Button* owner;  // the nearest button at or above it: its look applies to the whole control
};

void CollectShown(const GameObject& go, const Button* owner, std::vector<Shown>& out) {
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    if (const Button* b = go.GetComponent<Button>(); b && !b->isDestroyed()) owner = b;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled() && !g->isDestroyed()) out.push_back({g, owner});
    for (const Transform* child : go.transform().children()) CollectShown(child->gameObject(), owner, out);
}

std::vector<Shown> OrderedWithOwners(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (GameObject* go : scene.AllObjects())
        if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas() && go->activeInHierarchy() && c->enabled())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Shown> out;
    for (Canvas* c : canvases) CollectShown(c->gameObject(), nullptr, out);
    return out;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

std::vector<Graphic*> UiDrawList::Ordered(const Scene& scene) {
    std::vector<Graphic*> out;
    for (const Shown& s : OrderedWithOwners(scene)) out.push_back(s.graphic);
    return out;
}

std::vector<UiDrawItem> UiDrawList::Collect(const Scene& scene) {
    std::vector<UiDrawItem> items;
    for (const Shown& s : OrderedWithOwners(scene)) {
        const RectSpace space = RectSpace::Of(s.graphic->gameObject());
        UiDrawItem item{s.graphic, space.screenRect(), s.graphic->color, std::fabs(space.scale.y)};
        if (s.owner) {
            // Held, the whole control (backing, ring, icon, label) takes the pressed tint and
            // shrinks about the button's centre. Disabled, its backing takes the disabled tint and
            // what is drawn on it the milder child tint, so a lock or a label stays legible.
            const bool own = s.graphic->gameObject().GetComponent<Button>() == s.owner;
            if (s.owner->isPressed() || own) item.tint = s.owner->tint();
            else if (s.owner->looksDisabled()) item.tint = s.owner->disabledChildColor;
            item.color = Multiply(item.color, item.tint);
            const float k = s.owner->isPressed() ? s.owner->pressedScale : 1.0f;
            if (k != 1.0f) {
                const Vector2 pivot = RectSpace::Of(s.owner->gameObject()).screenRect().center();
                const Vector2 centre = pivot + (item.rect.center() - pivot) * k;
                const Vector2 size = item.rect.size() * k;
                item.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
                item.pixelsPerUnit *= k;
            }
        }
        items.push_back(item);
    }
    return items;
}
