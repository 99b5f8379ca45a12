/*
 * Manages a scene object's components, its active state and its destruction. components_ and
 * kinds_ run in parallel, one kind number per component at the same index, so Attach and Remove
 * change both together. activeInHierarchy_ caches the object's own flag combined with its
 * parent's, and RefreshActive carries a change down the tree and reports it to a running scene.
 * Destroy only marks and queues; the objects stay in memory until the scene flushes its queues.
 */
#include "platform/core/GameObject.hpp"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Scene.hpp"

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) {
    // Wired by hand instead of through Attach, so it causes no live update. As the first component
    // it is also the last one deleted.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    kinds_.push_back(KindOf(*t));
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Later components may rely on earlier ones (the transform first of all).
    while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned callbackMask) {
    Component& ref = *c;
    ref.owner_ = this;
    kinds_.push_back(KindOf(ref));
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) {
        b->callbackMask_ = callbackMask;
        scene_->behaviours_.push_back(b);
    }
    // Comes last, so the scene sees a component that already has its owner, its place in both
    // lists and its callback mask.
    if (scene_->running()) scene_->UpdateLive(ref);
}

void GameObject::Remove(const Component& c) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == &c) {
            // Deleted once both lists are without it, so its destructor sees them in step.
            std::unique_ptr<Component> gone = std::move(components_[i]);
            components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
            kinds_.erase(kinds_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

unsigned GameObject::KindOf(const Component& c) {
    static std::unordered_map<std::type_index, unsigned> kinds;
    // The size is read before inserting, so numbers run from 0 without gaps and can index the
    // lookup cache. For a type already present emplace inserts nothing and returns its old number:
    // types A, B, A give 0, 1, 0.
    const auto next = static_cast<unsigned>(kinds.size());
    return kinds.emplace(std::type_index(typeid(c)), next).first->second;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    Component& ref = *c;
    unsigned mask = 0;
    // The concrete type is unknown at compile time here, so the mask comes from the registration
    // and not from CallbackMaskOf.
    if (dynamic_cast<Behaviour*>(c.get())) mask = type.callbackMask;
    Attach(std::move(c), mask);
    return ref;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    HierarchyChanged();
}

void GameObject::HierarchyChanged() {
    Transform* p = transform_->parent();
    // A root object counts as having an active parent.
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// Hiding a parent makes a child with its own flag on inactive, and showing the parent brings it
// back; a child with its own flag off stays inactive both times.
void GameObject::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed && scene_->running()) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            scene_->UpdateLive(c);
            if (!now)
                if (auto* b = dynamic_cast<Behaviour*>(&c)) scene_->sequences().StopAll(*b);
        }
    }
    // Children copy is safe against hooks that reparent while we walk.
    const std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) child->gameObject().RefreshActive(now);
}

int GameObject::SendMessage(OperationId op, const MessageArg& arg) {
    int delivered = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Only destroyed components and non-behaviours are passed over; disabled behaviours and
        // inactive objects still receive the message.
        if (c.isDestroyed() || !dynamic_cast<Behaviour*>(&c)) continue;
        if (const OperationInfo* info = c.type().FindOperation(op)) {
            info->call(c, arg);
            ++delivered;
        }
    }
    return delivered;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Scene* s = Engine::CurrentScene();
    return s ? s->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Scene* s = Engine::CurrentScene();
    return s ? s->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = Engine::CurrentScene();
    return s ? s->Find(name) : nullptr;
}

void Destroy(GameObject& go) {
    if (go.destroyed_) return;
    // Only the top object is queued. Its descendants are just marked, so a later Destroy on one of
    // them returns at the check above.
    go.scene().destroyQueue_.push_back(&go);
    // Mark the subtree now so lookups can tell.
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed_ = true;
        for (auto& c : g->components_) c->destroyed_ = true;
        for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
    }
}

void Destroy(Component& c) {
    // transform_ is a plain pointer used without a null check, so the transform must last as long
    // as its object.
    if (dynamic_cast<Transform*>(&c)) {
        Log::Writef("The transform of '{}' cannot be destroyed on its own", c.gameObject().name);
        return;
    }
    if (c.destroyed_) return;
    // Marked at once, so engine steps and messages pass it over before it is deleted.
    c.destroyed_ = true;
    c.gameObject().scene().componentDestroyQueue_.push_back(&c);
}
