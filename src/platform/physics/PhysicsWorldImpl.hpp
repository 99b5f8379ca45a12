#pragma once
// Inside the physics module: what the physics world keeps for each registered collider and body.
#include <array>
#include <memory>
#include <vector>

#include "platform/physics/BulletScene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"
#include "platform/physics/ShapeGeometry.hpp"
#include "platform/physics/TriggerSweep.hpp"
#include "platform/physics/TriggerTracker.hpp"

struct BodySlot;

struct ColliderSlot {
    Collider* owner = nullptr;
    size_t index = 0;
    uint32_t serial = 0;
    BodySlot* body = nullptr;  // the registered body it moves with
    bool attachDirty = true;   // its body must be looked for again
    // Editor state as last seen, and the transform stamp relative to its body (or absolute).
    bool known = false;
    LocalShape local;
    bool trigger = false;
    int layer = 0;
    unsigned poseStamp = 0;
    // The world shape, as of transform stamp `shapeStamp` and editor shape `shapeLocal`.
    bool shapeValid = false;
    unsigned shapeStamp = 0;
    LocalShape shapeLocal;
    WorldShape shape;
    // Solid colliders of the static level have their own Bullet object.
    std::unique_ptr<StaticBinding> statik;
};

struct BodyFields {
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    int layer = 0;
    bool operator==(const BodyFields&) const = default;
};

struct BodySlot {
    Rigidbody* owner = nullptr;
    size_t index = 0;
    std::vector<ColliderSlot*> attached;  // triggers included
    std::unique_ptr<BodyBinding> binding;
    bool dirty = true;  // shapes or fields changed: build the Bullet body again
    BodyFields fields;
    unsigned syncedStamp = 0;  // the object's transform stamp when Bullet last matched it
    Vector3 syncedScale{1, 1, 1};
    float dampingStep = 0;  // the step length the damping was worked out for
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& self) : self(self) { layerRows.fill(~0u); }

    PhysicsWorld& self;
    BulletScene bullet;  // first: torn down after every binding
    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in joining order
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::array<uint32_t, 32> layerRows;
    TriggerTracker tracker;
    TriggerSweep sweep;
    std::vector<SweepItem> items;
    // Alongside items: what the exact test and the trigger calls need of each collider.
    struct Probe {
        Vector3 a;
        float radius;
        Vector3 b;
        ShapeKind kind;
    };
    struct Identity {
        uint32_t serial;
        Collider* owner;
    };
    std::vector<Probe> probes;
    std::vector<Identity> ids;
    std::vector<const WorldShape*> shapes;
    std::vector<SweepPair> candidates;
    std::vector<std::pair<uint32_t, uint32_t>> found;  // (trigger item, other item)
    std::vector<std::pair<uint32_t, uint32_t>> sorted;
    std::vector<uint32_t> groupStart;
    std::vector<TriggerContact> contacts;
    uint32_t nextSerial = 1;
    uint64_t generation = 0;  // bumped whenever the set of colliders changes
    uint64_t sweptGeneration = ~0ull;
    int64_t steps = 0;
    float stepLength = 0.02f;
    bool structureDirty = false;  // something joined or left since the last sync
    bool resolveAll = false;      // every collider must look for its body again
    bool filtersDirty = false;    // the layer matrix changed

    // --- structure (PhysicsWorldSync.cpp) ---
    void SyncStructure();
    void SyncCollider(ColliderSlot& s);
    void SyncStatic(ColliderSlot& s, bool rebuild);
    void Attach(ColliderSlot& s, BodySlot* body, bool wasSolid);
    BodySlot* FindBody(const Collider& c) const;
    unsigned PoseStamp(const ColliderSlot& s) const;
    void RebuildBody(BodySlot& b);
    void ApplyDamping(BodySlot& b);
    BodySlot& Ready(Rigidbody& rb);
    // --- stepping ---
    void PushPoses();
    void PullPoses();
    void FindTriggers();
    // The collider's world shape for this editor shape, recomputed only when something changed.
    const WorldShape& ShapeOf(ColliderSlot& s, const LocalShape& local);
    int GroupOf(int layer) const { return static_cast<int>(1u << (layer & 31)); }
    int MaskOf(int layer) const { return static_cast<int>(layerRows[layer & 31]); }
};
