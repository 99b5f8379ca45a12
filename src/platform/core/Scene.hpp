#pragma once
// One loaded scene: it owns its objects (and through them their components) and its sequences.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Sequence.hpp"

class Behaviour;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // A new active object at the end of the roots (or of `parent`'s children).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Root objects in sibling order.
    const std::vector<Transform*>& roots() const { return roots_; }
    // Every object in depth-first hierarchy order.
    std::vector<GameObject*> AllObjects() const;

    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    // The object at a path of names from a root ("Canvas/Joystick/Knob"), active or not.
    GameObject* FindByPath(std::string_view path) const;

    SequenceScheduler& sequences() { return sequences_; }
    // Behaviours in the order they were added.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    // Changes whenever an object is created, moves to another parent or is deleted, so a cache of
    // objects (a rig's joints) knows when to look again.
    unsigned hierarchyVersion() const { return hierarchyVersion_; }

    // --- driven by the engine ---
    // Wakes the scene: creation and enable hooks of every active object, in hierarchy order.
    void Begin();
    bool running() const { return running_; }
    // First-enable hooks still pending for behaviours that are active now.
    void RunPendingStarts();
    // Queued destroys take effect.
    void FlushDestroyed();
    // Disable and destroy hooks of everything, before the scene is deleted.
    void End();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    void UpdateLive(Component& c);
    void TearDown(Component& c);
    void QueueStart(Behaviour& b);
    void Forget(Component& c);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    SequenceScheduler sequences_;
    bool running_ = false;
    unsigned hierarchyVersion_ = 0;
};
