// The trigger pass after each step: which trigger holds which collider, by exact shape tests
// over two grids, one of the static level kept between steps and one of what moves.
#include <algorithm>

#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"

namespace {
// The median size of these triggers across, so that one huge zone does not coarsen a grid for
// all the small volumes.
float TypicalSize(const std::vector<GridItem>& items, const std::vector<uint32_t>& triggers, bool movingOnly) {
    std::vector<float> sizes;
    for (uint32_t t : triggers) {
        const GridItem& it = items[t];
        if (movingOnly && !it.body) continue;
        const Vector3 extent = it.max - it.min;
        sizes.push_back(std::max({extent.x, extent.y, extent.z}));
    }
    if (sizes.empty()) return 1;
    auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), mid, sizes.end());
    return *mid;
}
}  // namespace

void PhysicsWorld::Impl::RefreshEntry(uint32_t i) {
    ColliderSlot& s = *colliders[i];
    const WorldShape& w = ShapeOf(s, s.local);  // editor fields as read at the step's start
    items[i] = {w.min, w.max, 1u << (s.layer & 31), layerRows[s.layer & 31], s.body, s.trigger};
    const Vector3 ab = w.b - w.a;
    const float lengthSq = glm::dot(ab, ab);
    probes[i] = {w.a, w.radius, ab, lengthSq > 1e-12f ? 1.0f / lengthSq : 0.0f, w.kind};
    shapes[i] = &w;
}

void PhysicsWorld::Impl::RebuildPass() {
    const size_t n = colliders.size();
    items.resize(n);
    probes.resize(n);
    ids.resize(n);
    shapes.resize(n);
    movingIndices.clear();
    triggerIndices.clear();
    uint32_t triggerLayers = 0, triggerRows = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const ColliderSlot& s = *colliders[i];
        RefreshEntry(i);
        ids[i] = {s.serial, s.owner};
        if (s.body) movingIndices.push_back(i);
        if (s.trigger) {
            triggerIndices.push_back(i);
            triggerLayers |= items[i].layerBit;
            triggerRows |= items[i].layerRow;
        }
    }
    // Triggers are filed only when some trigger may report another.
    const bool triggersMeet = (triggerLayers & triggerRows) != 0;
    staticFiled.clear();
    movingFiled.clear();
    for (uint32_t i = 0; i < n; ++i)
        if (!items[i].trigger || triggersMeet) (items[i].body ? movingFiled : staticFiled).push_back(i);
    staticQuerySize = TypicalSize(items, triggerIndices, true);
    movingQuerySize = TypicalSize(items, triggerIndices, false);
    candidates.Reset(n);
    staticGridDirty = true;
    passDirty = false;
}

void PhysicsWorld::Impl::FindTriggers() {
    if (passDirty) RebuildPass();
    contacts.clear();
    if (!triggerIndices.empty()) {
        if (staticGridDirty) {
            staticGrid.Build(items, staticFiled, staticQuerySize);
            staticGridDirty = false;
        }
        for (uint32_t i : movingIndices) RefreshEntry(i);
        movingGrid.Build(items, movingFiled, movingQuerySize);
        // Triggers in joining order, each with what it holds in joining order: the tracker gets
        // its pairs in key order without a sort. A destroyed collider is gone at the end of the
        // frame: it has left already.
        for (uint32_t t : triggerIndices) {
            if (ids[t].owner->isDestroyed()) continue;
            if (items[t].body) staticGrid.Mark(t, candidates);
            movingGrid.Mark(t, candidates);
            candidates.Take(near);
            for (uint32_t o : near)
                if (Touching(t, o) && !ids[o].owner->isDestroyed())
                    contacts.push_back({TriggerTracker::Key(ids[t].serial, ids[o].serial), ids[t].owner, ids[o].owner});
        }
    }
    tracker.Update(contacts);
}
