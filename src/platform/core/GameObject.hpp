#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Message.hpp"
#include "platform/core/Transform.hpp"

class Scene;
class TypeInfo;

// Which per-step callbacks a behaviour type overrides; defined with Behaviour.
template <typename T>
unsigned CallbackMaskOf();

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and its children; hidden objects take no steps.
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isDestroyed() const { return destroyed_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        unsigned mask = 0;
        if constexpr (requires { T::kIsBehaviour; }) mask = CallbackMaskOf<T>();
        T& ref = *c;
        Attach(std::move(c), mask);
        return ref;
    }
    // Adds a component of a registered type (the scene loader's path).
    Component& AddComponent(const TypeInfo& type);

    // The first component of type T on this object (destroyed ones included until the frame ends).
    template <typename T>
    T* GetComponent() const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = As<T>(*components_[i], kinds_[i])) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = As<T>(*components_[i], kinds_[i])) out.push_back(t);
        return out;
    }
    // On this object or the nearest ancestor that has one.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject& go = t->gameObject();
            if (!includeInactive && !go.activeInHierarchy()) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // On this object or the first descendant in depth-first order that has one.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_->children())
            if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation, with its argument, on every behaviour here that has one.
    // Returns how many received it.
    int SendMessage(OperationId op, const MessageArg& arg = {});
    int SendMessage(std::string_view op, const MessageArg& arg = {}) {
        return SendMessage(InternOperation(op), arg);
    }

    // The object with this tag / name in the active scene (active ones only), or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    void Attach(std::unique_ptr<Component> c, unsigned callbackMask);
    // Takes the component off this object and deletes it.
    void Remove(const Component& c);
    void HierarchyChanged();
    void RefreshActive(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = As<T>(*components_[i], kinds_[i])) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    // A number per dynamic type of component, so what a lookup learns of one type holds for all.
    static unsigned KindOf(const Component& c);
    // c, of the given kind, as a T, or nullptr. Whether a dynamic type is a T never changes, so
    // dynamic_cast is asked once per type and the answer kept: lookups are per-step work in every
    // script, and the kinds sit beside the components so a miss never reads the component.
    template <typename T>
    static T* As(Component& c, unsigned kind) {
        if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(&c);
        } else {
            std::vector<signed char>& known = isA_<T>;  // per kind: -1 not asked yet, else 0 or 1
            if (kind < known.size() && known[kind] >= 0) return known[kind] ? static_cast<T*>(&c) : nullptr;
            T* t = dynamic_cast<T*>(&c);
            if (known.size() <= kind) known.resize(kind + 1, -1);
            known[kind] = t ? 1 : 0;
            return t;
        }
    }
    template <typename T>
    static inline std::vector<signed char> isA_;

    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<unsigned> kinds_;  // per component, the number of its dynamic type
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
};

template <typename T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

// Destroys an object (with its children) or one component at the end of this frame.
void Destroy(GameObject& go);
void Destroy(Component& c);
