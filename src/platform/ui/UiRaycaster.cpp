#include "platform/ui/UiRaycaster.hpp"

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/UiDrawList.hpp"

Graphic* UiRaycaster::TopmostAt(const Scene& scene, const Vector2& screenPoint) {
    const std::vector<Graphic*> shown = UiDrawList::Ordered(scene);
    // Runs backwards because later entries are drawn over earlier ones.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return *it;
    return nullptr;
}

GameObject* UiRaycaster::HandlerFor(GameObject& hit) {
    // The climb starts at the hit object itself; a plain label inside a button resolves to the
    // button.
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (go.GetComponent<Button>() || go.GetComponent<Behaviour>()) return &go;
    }
    return nullptr;
}

namespace {
bool Holds(const GameObject& outer, const GameObject& inner) {
    for (const Transform* t = &inner.transform(); t; t = t->parent())
        if (&t->gameObject() == &outer) return true;
    return false;
}
}  // namespace

GameObject* UiRaycaster::HandlerAt(const Scene& scene, const Vector2& screenPoint) {
    // A press on a control as drawn goes to it. One beside it goes to the nearest control whose
    // grown hit area holds it, when that control is drawn above whatever the press lands on or
    // sits on it (its panel, its card).
    GameObject* nearby = nullptr;
    float nearest = 0;
    const std::vector<Graphic*> shown = UiDrawList::Ordered(scene);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Graphic& g = **it;
        if (g.Raycast(screenPoint)) {
            GameObject* handler = HandlerFor(g.gameObject());
            return nearby && (!handler || Holds(g.gameObject(), *nearby)) ? nearby : handler;
        }
        if (minimumHitSize_ <= 0 || !g.RaycastGrown(screenPoint, minimumHitSize_)) continue;
        GameObject* handler = HandlerFor(g.gameObject());
        const float distance = glm::length(g.screenRect().center() - screenPoint);
        if (handler && (!nearby || distance < nearest)) {
            nearby = handler;
            nearest = distance;
        }
    }
    return nearby;
}
