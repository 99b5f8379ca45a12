#pragma once
// Inside the physics module: what the physics world keeps for each registered collider and body.
#include <array>
#include <memory>
#include <vector>

#include "platform/physics/BulletScene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidbodyConstraints.hpp"
#include "platform/physics/ShapeGeometry.hpp"
#include "platform/physics/TriggerGrid.hpp"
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
    // The trigger pass keeps one entry per collider, by joining index, between steps: the
    // static level's entries change only when one of them does, the others are read again
    // after each step. Static colliders never report each other, so only triggers on bodies
    // look into the static grid.
    std::vector<GridItem> items;
    TriggerGrid staticGrid;  // built again only when a static collider joins, leaves or changes
    TriggerGrid movingGrid;  // colliders on bodies, built every step
    CandidateSet candidates;
    std::vector<uint32_t> movingIndices;   // colliders on bodies
    std::vector<uint32_t> triggerIndices;  // trigger volumes, static or not
    std::vector<uint32_t> staticFiled, movingFiled;  // what each grid holds
    float staticQuerySize = 1, movingQuerySize = 1;  // typical size of the triggers that look into each
    bool passDirty = true;        // colliders joined, left, or changed body, layer or trigger flag
    bool staticGridDirty = true;  // a static entry changed
    // Alongside items: what the exact test and the trigger calls need of each collider.
    struct Probe {
        Vector3 a;
        float radius;
        Vector3 ab;            // the segment from a to its other end
        float inverseLengthSq;  // 1 / |ab|², or 0 for a ball: no division in the hot loop
        ShapeKind kind;
    };
    struct Identity {
        uint32_t serial;
        Collider* owner;
    };
    std::vector<Probe> probes;
    std::vector<Identity> ids;
    std::vector<const WorldShape*> shapes;
    std::vector<uint32_t> near;  // what the trigger being looked at may hold
    std::vector<TriggerContact> contacts;
    uint32_t nextSerial = 1;
    int64_t steps = 0;
    int64_t bodiesBuilt = 0;
    float stepLength = 0.02f;
    bool structureDirty = false;  // something joined or left since the last sync
    bool resolveAll = false;      // every collider must look for its body again
    bool filtersDirty = false;    // the layer matrix changed
    unsigned hierarchySeen = 0;   // the active scene's hierarchy version at the last sync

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
    // --- triggers (PhysicsWorldTriggers.cpp) ---
    void FindTriggers();
    void RebuildPass();
    void RefreshEntry(uint32_t i);
    // The exact test between items x and y of this step's trigger pass (inline: its hot loop).
    bool Touching(uint32_t x, uint32_t y) const {
        const Probe& p = probes[x];
        const Probe& q = probes[y];
        // Ball against capsule or ball, the common case, is tested here; the rest by the general test.
        if (p.kind != ShapeKind::Box && q.kind != ShapeKind::Box &&
            (p.kind == ShapeKind::Sphere || q.kind == ShapeKind::Sphere)) {
            const Probe& ball = p.kind == ShapeKind::Sphere ? p : q;
            const Probe& swept = p.kind == ShapeKind::Sphere ? q : p;
            const Vector3 ap = ball.a - swept.a;
            const float t = glm::clamp(glm::dot(ap, swept.ab) * swept.inverseLengthSq, 0.0f, 1.0f);
            const Vector3 gap = ap - swept.ab * t;
            const float r = p.radius + q.radius;
            return glm::dot(gap, gap) <= r * r + 1e-5f;
        }
        return ShapesOverlap(*shapes[x], *shapes[y]);
    }
    // The collider's world shape for this editor shape, recomputed only when something changed.
    const WorldShape& ShapeOf(ColliderSlot& s, const LocalShape& local);
    int GroupOf(int layer) const { return static_cast<int>(1u << (layer & 31)); }
    int MaskOf(int layer) const { return static_cast<int>(layerRows[layer & 31]); }
};
