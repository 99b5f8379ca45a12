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

void CandidateSet::Reset(size_t n) {
    marks_.assign((n + 63) / 64, 0);
    low_ = ~size_t{0};
    high_ = 0;
}

void CandidateSet::Take(std::vector<uint32_t>& out) {
    out.clear();
    for (size_t word = low_; word <= high_ && word < marks_.size(); ++word) {
        for (uint64_t bits = marks_[word]; bits; bits &= bits - 1)
            out.push_back(static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
        marks_[word] = 0;
    }
    low_ = ~size_t{0};
    high_ = 0;
}

void TriggerGrid::Build(const std::vector<GridItem>& items, const std::vector<uint32_t>& filed, float querySize) {
    items_ = &items;
    oversized_.clear();
    entries_.clear();
    width_ = height_ = 0;
    home_.assign(filed.size(), kNotFiled);
    if (filed.empty()) return;
    PickAxes(items, filed);
    cellSize_ = std::max(querySize, 4e-3f) * 0.25f;

    // Who is filed, and the area their low corners cover.
    Vector3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    size_t gridded = 0;
    for (size_t k = 0; k < filed.size(); ++k) {
        const GridItem& it = items[filed[k]];
        const CellRange r = RangeOf(it);
        if (std::max(r.u1 - r.u0, r.v1 - r.v0) >= kMaxSpan) {
            oversized_.push_back(filed[k]);
            continue;
        }
        home_[k] = 0;
        low = glm::min(low, it.min);
        high = glm::max(high, it.min);
        ++gridded;
    }
    if (gridded == 0) return;
    const float across = high[u_] - low[u_], along = high[v_] - low[v_];
    const float cells = kCellsPerItem * static_cast<float>(gridded);
    cellSize_ = std::max({cellSize_, std::sqrt(across * along / cells), across / cells, along / cells});
    u0_ = CellOf(low[u_], cellSize_);
    v0_ = CellOf(low[v_], cellSize_);
    width_ = CellOf(high[u_], cellSize_) - u0_ + 1;
    height_ = CellOf(high[v_], cellSize_) - v0_ + 1;

    // A counting sort of items into the cells of their low corners, row by row, so a query
    // reads each row of cells as one run; a query reaches back by the widest span filed.
    // `filed` comes in increasing order, so each cell's entries do too.
    cellStart_.assign(static_cast<size_t>(width_ * height_) + 1, 0);
    reach_ = 0;
    for (size_t k = 0; k < filed.size(); ++k) {
        if (home_[k] == kNotFiled) continue;
        const CellRange r = RangeOf(items[filed[k]]);
        if (r.u0 < u0_ || r.u0 >= u0_ + width_ || r.v0 < v0_ || r.v0 >= v0_ + height_) {
            home_[k] = kNotFiled;  // a broken (NaN) position: tested by every trigger, meeting none
            oversized_.push_back(filed[k]);
            continue;
        }
        reach_ = std::max({reach_, r.u1 - r.u0, r.v1 - r.v0});
        home_[k] = static_cast<uint32_t>((r.u0 - u0_) * height_ + (r.v0 - v0_));
        ++cellStart_[home_[k] + 1];
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    entries_.resize(cellStart_.back());
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t k = 0; k < filed.size(); ++k)
        if (home_[k] != kNotFiled) entries_[cursor_[home_[k]]++] = filed[k];
}

void TriggerGrid::Mark(uint32_t t, CandidateSet& out) const {
    if (!items_) return;
    const GridItem& self = (*items_)[t];
    for (uint32_t o : oversized_) out.Mark(o, Pairs(self, o));
    if (entries_.empty()) return;
    // The cells from which an item filed at its low corner may reach into this trigger's box.
    const CellRange r = RangeOf(self);
    const int64_t uLo = std::max(r.u0 - reach_, u0_), uHi = std::min(r.u1, u0_ + width_ - 1);
    const int64_t vLo = std::max(r.v0 - reach_, v0_), vHi = std::min(r.v1, v0_ + height_ - 1);
    if (uLo > uHi || vLo > vHi) return;
    if ((uHi - uLo + 1) * (vHi - vLo + 1) > static_cast<int64_t>(entries_.size())) {
        // A trigger covering more cells than there are entries looks at every entry instead.
        for (uint32_t o : entries_) out.Mark(o, Pairs(self, o));
        return;
    }
    for (int64_t u = uLo; u <= uHi; ++u) {
        const int64_t row = (u - u0_) * height_ - v0_;
        for (uint32_t k = cellStart_[static_cast<size_t>(row + vLo)]; k < cellStart_[static_cast<size_t>(row + vHi + 1)]; ++k)
            out.Mark(entries_[k], Pairs(self, entries_[k]));
    }
}

void TriggerGrid::PickAxes(const std::vector<GridItem>& items, const std::vector<uint32_t>& filed) {
    // The grid lies across the two axes where the colliders spread most (the ground plane in a level).
    Vector3 sum(0), sumSq(0);
    for (uint32_t i : filed) {
        const Vector3 c = (items[i].min + items[i].max) * 0.5f;
        sum += c;
        sumSq += c * c;
    }
    const float n = static_cast<float>(filed.size());
    const Vector3 spread = sumSq / n - (sum / n) * (sum / n);
    const int least = spread.x <= spread.y && spread.x <= spread.z ? 0 : spread.y <= spread.z ? 1 : 2;
    u_ = least == 0 ? 1 : 0;
    v_ = least == 2 ? 1 : 2;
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
