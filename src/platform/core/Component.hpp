#pragma once
// A part of a scene object: the transform, a collider, a camera, a game behaviour...
#include <string>

#include "platform/core/Object.hpp"

class GameObject;
class Transform;
class TypeInfo;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    // The registered type: name, editor fields and operations.
    virtual const TypeInfo& type() const;

    // Enabled by its own flag (the transform is always enabled).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Lifecycle, called by the engine: once when the object first exists active...
    virtual void Awake() {}
    // ...each time the component starts or stops counting as active and enabled...
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // ...and once before it is deleted.
    virtual void OnDestroy() {}

    bool isDestroyed() const { return destroyed_; }

private:
    friend class GameObject;
    friend class Scene;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and no OnDisable since
    bool destroyed_ = false;
};
