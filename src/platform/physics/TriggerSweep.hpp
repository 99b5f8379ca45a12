#pragma once
// Inside the physics module: the broad pass of trigger detection. A sweep along the axis where
// the colliders spread most finds the pairs whose boxes touch and that may report at all.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

struct SweepItem {
    Vector3 min, max;
    uint32_t layerBit;   // 1 << layer
    uint32_t layerRow;   // the layers this one meets
    const void* body;    // the attached body, or nullptr for the static level
    bool trigger;
};

// A pair whose boxes touch: `trigger` is a trigger item; when `mutual` the other is one too.
struct SweepPair {
    uint32_t trigger;
    uint32_t other;
    uint32_t mutual;
};

class TriggerSweep {
public:
    // The pairs of `items` with touching boxes, at least one trigger, at least one body, not both
    // on the same body, and layers that meet, each once. `sameSet` says the items are the same
    // colliders in the same order as last time, so the previous order is a good start.
    void Run(const std::vector<SweepItem>& items, bool sameSet, std::vector<SweepPair>& out);

private:
    // An item in sweep order, laid out for the inner loop.
    struct Sorted {
        float lo, hi;              // along the sweep axis
        float lo1, hi1, lo2, hi2;  // along the other two
        uint32_t layerBit, layerRow;
        const void* body;
        uint32_t index;
        bool trigger;
    };
    // Pairs `a` with the items of `list` from `from` on whose sweep range starts within a's.
    void Scan(const Sorted& a, const std::vector<Sorted>& list, size_t from, bool listTriggers,
              std::vector<SweepPair>& out) const;
    std::vector<uint32_t> order_;
    // Triggers and solids apart, each in sweep order: solids are never paired with solids, so
    // a scan passes over only the list it can pair with.
    std::vector<Sorted> triggers_, solids_;
    std::vector<float> lo_;
    int axis_ = 0;
};
