#pragma once
// Inside the physics module: the broad pass of trigger detection. Some of the colliders (the
// static level, or what moves) are filed into a grid over the plane where they spread most,
// with cells about a quarter of a trigger across, so each trigger looks only at the few cells
// around its box.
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

// Item indices marked as candidates of one trigger, by one grid or several, read back in
// increasing order. Marking is a bit set by index: no sort, and no branch on each test.
class CandidateSet {
public:
    // Room for indices below n, nothing marked.
    void Reset(size_t n);
    // Marks index i when `on`.
    void Mark(uint32_t i, bool on) {
        const size_t word = i >> 6;
        marks_[word] |= static_cast<uint64_t>(on) << (i & 63);
        low_ = word < low_ ? word : low_;
        high_ = word > high_ ? word : high_;
    }
    // Replaces `out` with the marked indices in increasing order and clears the marks.
    void Take(std::vector<uint32_t>& out);

private:
    std::vector<uint64_t> marks_;
    size_t low_ = ~size_t{0}, high_ = 0;  // the words marked since the last Take
};

class TriggerGrid {
public:
    // Files the items at the indices `filed` (`items` is kept by reference until the next
    // Build); `querySize` is how large a typical trigger looking into the grid is.
    void Build(const std::vector<GridItem>& items, const std::vector<uint32_t>& filed, float querySize);
    // Marks the filed items trigger `t` may report: boxes touching its own, layers that meet,
    // not itself, not on its own body, not both of the static level.
    void Mark(uint32_t t, CandidateSet& out) const;

private:
    struct CellRange {
        int64_t u0, v0, u1, v1;
    };
    void PickAxes(const std::vector<GridItem>& items, const std::vector<uint32_t>& filed);
    CellRange RangeOf(const GridItem& it) const;
    bool Pairs(const GridItem& t, uint32_t other) const;

    const std::vector<GridItem>* items_ = nullptr;
    int u_ = 0, v_ = 2;  // the grid's two axes
    float cellSize_ = 1;
    int64_t u0_ = 0, v0_ = 0;           // the first cell
    int64_t width_ = 0, height_ = 0;    // cells along u and v
    int64_t reach_ = 0;                 // the most cells a filed item spans beyond its low corner
    std::vector<uint32_t> cellStart_;   // per cell (row by row), its first entry; the end last
    std::vector<uint32_t> cursor_;      // per cell, where its next entry goes while filing
    std::vector<uint32_t> entries_;     // item indices, increasing within each cell
    std::vector<uint32_t> oversized_;   // items too large for the grid, met by every trigger
    std::vector<uint32_t> home_;        // per filed item, its cell, or kNotFiled
    static constexpr uint32_t kNotFiled = ~0u;
};
