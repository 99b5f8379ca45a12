/*
 * Runs the life of a scene's objects, from creation through enabling and first start to deletion.
 * UpdateLive compares what a component should be with its live_ flag and fires the hooks for the
 * difference; a behaviour that goes live queues for RunPendingStarts. Destroys wait in two queues
 * until FlushDestroyed, which calls TearDown for the hooks, then Forget for the raw pointers, and
 * frees the memory last. Hooks can call back into the scene, so a component's flags change before
 * its hook runs.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Behaviour.hpp"

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    End();
    // Sequences first: their frames may hold references into behaviours.
    for (Behaviour* b : behaviours_) sequences_.StopAll(*b);
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    Transform& t = go.transform();
    t.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&t);
    // Under an inactive parent the new object starts inactive too, so UpdateLive holds back its
    // Awake and OnEnable.
    go.activeInHierarchy_ = parent ? parent->gameObject().activeInHierarchy() : true;
    ++hierarchyVersion_;
    return go;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    // Children go on the stack in reverse so the first comes off first: roots A (with children B
    // and C) and D give A, B, C, D. The result is a snapshot, so hooks may create objects while a
    // caller loops over it.
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return out;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* g : AllObjects())
        if (g->activeInHierarchy() && !g->isDestroyed() && g->tag == tag) return g;
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* g : AllObjects())
        if (g->activeInHierarchy() && !g->isDestroyed() && g->tag == tag) out.push_back(g);
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* g = FindByPath(name);
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    for (GameObject* g : AllObjects())
        if (g->activeInHierarchy() && !g->isDestroyed() && g->name == name) return g;
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots may share a name, so a failed search below one goes on to the next.
    for (Transform* r : roots_) {
        if (r->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return &r->gameObject();
        if (Transform* t = r->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::Begin() {
    if (running_) return;
    // Set before the loop, because UpdateLive makes nothing live while this is false.
    running_ = true;
    for (GameObject* g : AllObjects())
        for (size_t i = 0; i < g->components_.size(); ++i) UpdateLive(*g->components_[i]);
}

void Scene::UpdateLive(Component& c) {
    GameObject& go = c.gameObject();
    if (c.destroyed_ && !c.live_) return;
    // Awake needs only an active object, so it runs for a disabled component too. The flags are
    // read again afterwards, so a component that disables itself in Awake gets no OnEnable.
    if (!c.awoken_ && go.activeInHierarchy() && !c.destroyed_) {
        c.awoken_ = true;
        c.Awake();
    }
    const bool shouldLive = running_ && !c.destroyed_ && c.enabled_ && go.activeInHierarchy();
    if (shouldLive == c.live_) return;
    c.live_ = shouldLive;
    if (shouldLive) {
        c.OnEnable();
        if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_) QueueStart(*b);
    } else {
        c.OnDisable();
    }
}

void Scene::QueueStart(Behaviour& b) {
    // Enabled, disabled and enabled again before its first Start, a behaviour still has one entry.
    if (b.pendingStart_) return;
    b.pendingStart_ = true;
    pendingStarts_.push_back(&b);
}

void Scene::RunPendingStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Behaviour* b = pendingStarts_[i];
        // A behaviour that isn't live now keeps its entry, and its Start waits for a later call.
        if (!b || b->started_ || !b->live_) continue;
        b->started_ = true;
        b->pendingStart_ = false;
        pendingStarts_[i] = nullptr;
        b->Start();
    }
    std::erase_if(pendingStarts_, [](Behaviour* b) { return b == nullptr || b->started_; });
}

void Scene::TearDown(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) sequences_.StopAll(*b);
    if (c.awoken_) {
        c.awoken_ = false;  // once only, even when a subtree is queued twice
        c.OnDestroy();
    }
}

void Scene::Forget(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        std::erase(behaviours_, b);
        std::erase(pendingStarts_, b);
    }
}

void Scene::FlushDestroyed() {
    // Destroy hooks may queue further destroys; keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken into a local first, so a destroy queued by a hook lands in the emptied member and
        // gets its own round.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject& go = c->gameObject();
            if (go.isDestroyed()) continue;  // goes with its object below
            TearDown(*c);
            Forget(*c);
            go.Remove(*c);
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> doomed;
        for (GameObject* g : objs) {
            std::vector<GameObject*> stack{g};
            while (!stack.empty()) {
                GameObject* x = stack.back();
                stack.pop_back();
                // An object queued along with its parent is reached twice but listed once.
                if (std::find(doomed.begin(), doomed.end(), x) != doomed.end()) continue;
                doomed.push_back(x);
                for (Transform* t : x->transform().children()) stack.push_back(&t->gameObject());
            }
        }
        // The hooks of the whole batch run before its objects are unlinked or freed, so a hook can
        // still reach the other doomed objects.
        for (GameObject* g : doomed)
            for (size_t i = g->components_.size(); i-- > 0;) TearDown(*g->components_[i]);
        for (GameObject* g : doomed) {
            for (auto& c : g->components_) Forget(*c);
            Transform& t = g->transform();
            if (t.parent_ && !t.parent_->gameObject().isDestroyed()) std::erase(t.parent_->children_, &t);
            if (!t.parent_) std::erase(roots_, &t);
        }
        std::unordered_set<GameObject*> gone(doomed.begin(), doomed.end());
        std::erase_if(objects_, [&gone](const std::unique_ptr<GameObject>& g) { return gone.count(g.get()) > 0; });
        if (!doomed.empty()) ++hierarchyVersion_;
    }
}

void Scene::End() {
    if (!running_) return;
    for (GameObject* g : AllObjects())
        for (size_t i = g->components_.size(); i-- > 0;) TearDown(*g->components_[i]);
    // Cleared last, so hooks still see a running scene; a second End then does nothing.
    running_ = false;
}
