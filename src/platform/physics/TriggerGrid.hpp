#pragma once
// Inside the physics module: the broad pass of trigger detection. Colliders are filed into a
// grid over the plane where they spread most, with cells about a quarter of a trigger across,
// so each trigger looks only at the few cells around its box.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

struct GridItem {
    Vector3 min, max;
    uint32_t layerBit;  // 1 << layer
    uint32_t layerRow;  // the layers this one meets
    const void* body;   // the attached body, or nullptr for the static level
    bool trigger;
};

class TriggerGrid {
public:
    // Files `items` (kept by reference until the next Build) into the grid.
    void Build(const std::vector<GridItem>& items);
    // The items trigger `t` may report: boxes touching its own, layers that meet, not on its own
    // body, not both of the static level; in increasing index order, each once.
    void Near(uint32_t t, std::vector<uint32_t>& out);

private:
    struct CellRange {
        int64_t u0, v0, u1, v1;
    };
    void PickAxes(const std::vector<GridItem>& items);
    float TypicalTriggerSize(const std::vector<GridItem>& items);
    CellRange RangeOf(const GridItem& it) const;
    bool Pairs(const GridItem& t, uint32_t other) const;

    const std::vector<GridItem>* items_ = nullptr;
    int u_ = 0, v_ = 2;  // the grid's two axes
    float cellSize_ = 1;
    bool triggersFiled_ = false;        // some trigger meets triggers: they are filed too
    int64_t u0_ = 0, v0_ = 0;           // the first cell
    int64_t width_ = 0, height_ = 0;    // cells along u and v
    int64_t reach_ = 0;                 // the most cells a filed item spans beyond its low corner
    std::vector<uint32_t> cellStart_;   // per cell (row by row), its first entry; the end last
    std::vector<uint32_t> cursor_;      // per cell, where its next entry goes while filing
    std::vector<uint32_t> entries_;     // item indices, increasing within each cell
    std::vector<uint32_t> oversized_;   // items too large for the grid, met by every trigger
    std::vector<uint32_t> home_;        // per item, its cell, or kNotFiled
    std::vector<uint64_t> marks_;       // one bit per item: a candidate of the trigger looked at
    std::vector<float> triggerSizes_;   // scratch for picking the cell size
    static constexpr uint32_t kNotFiled = ~0u;
};
