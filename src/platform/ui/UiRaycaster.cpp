/*
 * Picking reads the ordered draw list to find a graphic, and the handler search then climbs the
 * transforms from that graphic's object.
 */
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

GameObject* UiRaycaster::HandlerAt(const Scene& scene, const Vector2& screenPoint) {
    Graphic* g = TopmostAt(scene, screenPoint);
    return g ? HandlerFor(g->gameObject()) : nullptr;
}
