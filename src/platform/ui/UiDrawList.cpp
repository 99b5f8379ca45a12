#include "platform/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectSpace.hpp"

namespace {
void CollectShown(const GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled() && !g->isDestroyed()) out.push_back(g);
    for (const Transform* child : go.transform().children()) CollectShown(child->gameObject(), out);
}
}  // namespace

std::vector<Graphic*> UiDrawList::Ordered(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (GameObject* go : scene.AllObjects())
        if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas() && go->activeInHierarchy() && c->enabled())
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* c : canvases) CollectShown(c->gameObject(), out);
    return out;
}

std::vector<UiDrawItem> UiDrawList::Collect(const Scene& scene) {
    std::vector<UiDrawItem> items;
    for (Graphic* g : Ordered(scene)) {
        const RectSpace space = RectSpace::Of(g->gameObject());
        Color color = g->color;
        // A button tints its own image: pressed and disabled looks.
        if (const Button* b = g->GetComponent<Button>(); b && dynamic_cast<Image*>(g)) {
            const Color t = b->tint();
            color = {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
        }
        items.push_back({g, space.screenRect(), color, std::fabs(space.scale.y)});
    }
    return items;
}
