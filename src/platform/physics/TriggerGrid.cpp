#include "platform/physics/TriggerGrid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {
// An item covering more cells than this along an axis (the level's floor, a zone around a whole
// room) is kept apart and met by every trigger, rather than stretching every query.
constexpr int64_t kMaxSpan = 8;
// At most this many cells per item: a level spread wide gets coarser cells, not a huge table.
constexpr float kCellsPerItem = 8;
// Cell indices are clamped here: far-off colliders share edge cells, which stays correct.
constexpr float kMaxCell = 1 << 20;

int64_t CellOf(float x, float cellSize) {
    const float cell = x / cellSize;
    if (std::isnan(cell)) return 0;  // a broken position meets nothing, whichever cell it is in
    // Rounding down by hand: without SSE4.1 std::floor is a library call, and this runs for
    // every collider several times a step.
    const float clamped = std::clamp(cell, -kMaxCell, kMaxCell);
    const auto whole = static_cast<int64_t>(clamped);
    return whole - (static_cast<float>(whole) > clamped);
}
}  // namespace

void TriggerGrid::Build(const std::vector<GridItem>& items) {
    items_ = &items;
    const size_t n = items.size();
    marks_.assign((n + 63) / 64, 0);
    oversized_.clear();
    home_.assign(n, kNotFiled);
    width_ = height_ = 0;
    if (n == 0) return;
    PickAxes(items);
    cellSize_ = TypicalTriggerSize(items) * 0.25f;

    // Who is filed, and the area their low corners cover.
    Vector3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    size_t filed = 0;
    for (size_t i = 0; i < n; ++i) {
        const GridItem& it = items[i];
        if (it.trigger && !triggersFiled_) continue;
        const CellRange r = RangeOf(it);
        if (std::max(r.u1 - r.u0, r.v1 - r.v0) >= kMaxSpan) {
            oversized_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        home_[i] = 0;
        low = glm::min(low, it.min);
        high = glm::max(high, it.min);
        ++filed;
    }
    if (filed == 0) return;
    const float across = high[u_] - low[u_], along = high[v_] - low[v_];
    const float cells = kCellsPerItem * static_cast<float>(filed);
    cellSize_ = std::max({cellSize_, std::sqrt(across * along / cells), across / cells, along / cells});
    u0_ = CellOf(low[u_], cellSize_);
    v0_ = CellOf(low[v_], cellSize_);
    width_ = CellOf(high[u_], cellSize_) - u0_ + 1;
    height_ = CellOf(high[v_], cellSize_) - v0_ + 1;

    // A counting sort of items into the cells of their low corners, row by row, so a query
    // reads each row of cells as one run; a query reaches back by the widest span filed.
    cellStart_.assign(static_cast<size_t>(width_ * height_) + 1, 0);
    reach_ = 0;
    for (size_t i = 0; i < n; ++i) {
        if (home_[i] == kNotFiled) continue;
        const CellRange r = RangeOf(items[i]);
        if (r.u0 < u0_ || r.u0 >= u0_ + width_ || r.v0 < v0_ || r.v0 >= v0_ + height_) {
            home_[i] = kNotFiled;  // a broken (NaN) position: tested by every trigger, meeting none
            oversized_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        reach_ = std::max({reach_, r.u1 - r.u0, r.v1 - r.v0});
        home_[i] = static_cast<uint32_t>((r.u0 - u0_) * height_ + (r.v0 - v0_));
        ++cellStart_[home_[i] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    entries_.resize(cellStart_.back());
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        if (home_[i] != kNotFiled) entries_[cursor_[home_[i]]++] = static_cast<uint32_t>(i);
}

void TriggerGrid::Near(uint32_t t, std::vector<uint32_t>& out) {
    out.clear();
    const GridItem& self = (*items_)[t];
    const CellRange r = RangeOf(self);
    if (r.u1 - r.u0 >= kMaxSpan || r.v1 - r.v0 >= kMaxSpan) {
        // A trigger larger than the grid's reach looks at every item instead.
        for (uint32_t i = 0; i < items_->size(); ++i)
            if (Pairs(self, i)) out.push_back(i);
        return;
    }
    // Candidates are marked in a bit set by item index and read back in index order: no sort,
    // and no branch on each test's outcome (those were most of the cost).
    size_t lowWord = marks_.size(), highWord = 0;
    auto mark = [&](uint32_t i) {
        const size_t word = i >> 6;
        marks_[word] |= static_cast<uint64_t>(Pairs(self, i)) << (i & 63);
        lowWord = std::min(lowWord, word);
        highWord = std::max(highWord, word);
    };
    for (uint32_t o : oversized_) mark(o);
    // The cells from which an item filed at its low corner may reach into this trigger's box.
    const int64_t uLo = std::max(r.u0 - reach_, u0_), uHi = std::min(r.u1, u0_ + width_ - 1);
    const int64_t vLo = std::max(r.v0 - reach_, v0_), vHi = std::min(r.v1, v0_ + height_ - 1);
    for (int64_t u = uLo; u <= uHi && vLo <= vHi; ++u) {
        const int64_t row = (u - u0_) * height_ - v0_;
        for (uint32_t k = cellStart_[static_cast<size_t>(row + vLo)]; k < cellStart_[static_cast<size_t>(row + vHi + 1)]; ++k)
            mark(entries_[k]);
    }
    for (size_t word = lowWord; word <= highWord && word < marks_.size(); ++word) {
        for (uint64_t bits = marks_[word]; bits; bits &= bits - 1)
            out.push_back(static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
        marks_[word] = 0;
    }
}

void TriggerGrid::PickAxes(const std::vector<GridItem>& items) {
    // The grid lies across the two axes where the colliders spread most (the ground plane in a level).
    Vector3 sum(0), sumSq(0);
    uint32_t triggerLayers = 0, triggerRows = 0;
    for (const GridItem& it : items) {
        const Vector3 c = (it.min + it.max) * 0.5f;
        sum += c;
        sumSq += c * c;
        if (it.trigger) {
            triggerLayers |= it.layerBit;
            triggerRows |= it.layerRow;
        }
    }
    const float n = static_cast<float>(items.size());
    const Vector3 spread = sumSq / n - (sum / n) * (sum / n);
    const int least = spread.x <= spread.y && spread.x <= spread.z ? 0 : spread.y <= spread.z ? 1 : 2;
    u_ = least == 0 ? 1 : 0;
    v_ = least == 2 ? 1 : 2;
    triggersFiled_ = (triggerLayers & triggerRows) != 0;  // some trigger may report another
}

float TriggerGrid::TypicalTriggerSize(const std::vector<GridItem>& items) {
    // The median, so that one huge zone does not coarsen the grid for all the small volumes.
    triggerSizes_.clear();
    for (const GridItem& it : items)
        if (it.trigger) triggerSizes_.push_back(std::max(it.max[u_] - it.min[u_], it.max[v_] - it.min[v_]));
    if (triggerSizes_.empty()) return 1;
    auto mid = triggerSizes_.begin() + static_cast<std::ptrdiff_t>(triggerSizes_.size() / 2);
    std::nth_element(triggerSizes_.begin(), mid, triggerSizes_.end());
    return std::max(*mid, 4e-3f);
}

TriggerGrid::CellRange TriggerGrid::RangeOf(const GridItem& it) const {
    return {CellOf(it.min[u_], cellSize_), CellOf(it.min[v_], cellSize_), CellOf(it.max[u_], cellSize_),
            CellOf(it.max[v_], cellSize_)};
}

bool TriggerGrid::Pairs(const GridItem& t, uint32_t other) const {
    const GridItem& o = (*items_)[other];
    // Different bodies: the static level never reports to itself, nor a body to itself. Without
    // short cuts, so the compiler has no unpredictable branches to take.
    return (&o != &t) & (t.body != o.body) & ((t.layerRow & o.layerBit) != 0) & (t.min.x <= o.max.x) &
           (o.min.x <= t.max.x) & (t.min.y <= o.max.y) & (o.min.y <= t.max.y) & (t.min.z <= o.max.z) &
           (o.min.z <= t.max.z);
}
