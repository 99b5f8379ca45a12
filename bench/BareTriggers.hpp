#pragma once
// The trigger work beside a bare Bullet world, done as cheaply as we know how: the level's
// volumes filed once in a uniform grid, the moving ones filed again each step, exact analytic
// overlap tests (point to segment for balls and capsules, the shape library's tests for boxes),
// and enter, stay and exit counted by merging this step's sorted pairs with the last step's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/ShapeGeometry.hpp"

// One collision volume: a solid part or a trigger, of the level (body -1) or of a body.
struct BareVolume {
    WorldShape shape;
    uint32_t layerBit = 1;  // 1 << layer
    uint32_t layerRow = ~0u;  // the layers it meets
    int body = -1;
    bool trigger = false;
};

class BareTriggers {
public:
    explicit BareTriggers(float cellSize) : cell_(cellSize) {}

    // The level's volumes, filed once.
    void SetLevel(std::vector<BareVolume> level) {
        level_ = std::move(level);
        levelGrid_.Build(level_, cell_);
    }
    // The moving volumes, rewritten by the owner before each Step.
    std::vector<BareVolume> moving;

    // Finds this step's overlaps (a trigger holding another volume) and counts the calls.
    void Step() {
        movingGrid_.Build(moving, cell_);
        seen_.resize(level_.size() + moving.size(), 0);
        now_.clear();
        // The level's triggers first: their keys are the lower ones, so the pairs come sorted.
        for (uint32_t t = 0; t < level_.size(); ++t)
            if (level_[t].trigger) Find(level_[t], t, false);
        for (uint32_t t = 0; t < moving.size(); ++t)
            if (moving[t].trigger) Find(moving[t], kMoving | t, true);
        // Enter for new pairs, stay for kept ones, exit for lost ones.
        size_t i = 0, j = 0;
        while (i < last_.size() || j < now_.size()) {
            if (j == now_.size() || (i < last_.size() && last_[i] < now_[j])) ++i;
            else if (i == last_.size() || now_[j] < last_[i]) ++j;
            else ++i, ++j;
            ++calls;
        }
        last_.swap(now_);
    }
    size_t pairs() const { return last_.size(); }
    // The moving volumes the moving trigger t held at the last step.
    std::vector<uint32_t> HeldByMoving(uint32_t t) const {
        std::vector<uint32_t> out;
        for (uint64_t key : last_)
            if (static_cast<uint32_t>(key >> 32) == (kMoving | t) && (static_cast<uint32_t>(key) & kMoving))
                out.push_back(static_cast<uint32_t>(key) & ~kMoving);
        return out;
    }
    int64_t calls = 0;

private:
    static constexpr uint32_t kMoving = 1u << 31;  // key half of a moving volume

    struct Grid {
        float cell = 1;
        int64_t u0 = 0, v0 = 0, width = 0, height = 0;
        std::vector<std::vector<uint32_t>> cells;
        std::vector<uint32_t> large;  // too wide to file: looked at by every query
        int64_t Of(float x) const { return static_cast<int64_t>(std::floor(x / cell)); }
        void Build(const std::vector<BareVolume>& vs, float cellSize) {
            cell = cellSize;
            for (auto& c : cells) c.clear();
            large.clear();
            if (vs.empty()) return;
            float lx = 1e30f, lz = 1e30f, hx = -1e30f, hz = -1e30f;
            for (const BareVolume& v : vs) {
                if (v.shape.max.x - v.shape.min.x > 8 * cell || v.shape.max.z - v.shape.min.z > 8 * cell) continue;
                lx = std::min(lx, v.shape.min.x), lz = std::min(lz, v.shape.min.z);
                hx = std::max(hx, v.shape.max.x), hz = std::max(hz, v.shape.max.z);
            }
            u0 = lx <= hx ? Of(lx) : 0, v0 = lz <= hz ? Of(lz) : 0;
            width = lx <= hx ? Of(hx) - u0 + 1 : 0, height = lz <= hz ? Of(hz) - v0 + 1 : 0;
            cells.resize(static_cast<size_t>(width * height));
            for (uint32_t i = 0; i < vs.size(); ++i) {
                const WorldShape& s = vs[i].shape;
                if (s.max.x - s.min.x > 8 * cell || s.max.z - s.min.z > 8 * cell) {
                    large.push_back(i);
                    continue;
                }
                for (int64_t u = Of(s.min.x); u <= Of(s.max.x); ++u)
                    for (int64_t v = Of(s.min.z); v <= Of(s.max.z); ++v)
                        cells[static_cast<size_t>((u - u0) * height + (v - v0))].push_back(i);
            }
        }
        template <typename F>
        void Near(const WorldShape& s, F&& visit) const {
            for (uint32_t i : large) visit(i);
            const int64_t uLo = std::max(Of(s.min.x), u0), uHi = std::min(Of(s.max.x), u0 + width - 1);
            const int64_t vLo = std::max(Of(s.min.z), v0), vHi = std::min(Of(s.max.z), v0 + height - 1);
            for (int64_t u = uLo; u <= uHi; ++u)
                for (int64_t v = vLo; v <= vHi; ++v)
                    for (uint32_t i : cells[static_cast<size_t>((u - u0) * height + (v - v0))]) visit(i);
        }
    };

    static bool Overlap(const WorldShape& x, const WorldShape& y) {
        if (!BoundsTouch(x, y)) return false;
        if (x.kind != ShapeKind::Box && y.kind != ShapeKind::Box) {
            if (x.kind == ShapeKind::Sphere || y.kind == ShapeKind::Sphere) {
                const WorldShape& ball = x.kind == ShapeKind::Sphere ? x : y;
                const WorldShape& swept = x.kind == ShapeKind::Sphere ? y : x;
                const float r = x.radius + y.radius;
                return PointSegmentDistanceSq(ball.a, swept.a, swept.b) <= r * r + 1e-5f;
            }
        }
        return ShapesOverlap(x, y);
    }

    // Every volume the trigger holds, as keys (trigger, other).
    void Find(const BareVolume& t, uint32_t self, bool movingTrigger) {
        const size_t first = now_.size();
        ++query_;
        auto test = [&](const BareVolume& o, uint32_t id, size_t seenAt) {
            if (seen_[seenAt] == query_) return;
            seen_[seenAt] = query_;
            if (id == self || (t.body >= 0 && o.body == t.body) || !(t.layerRow & o.layerBit)) return;
            if (Overlap(t.shape, o.shape)) now_.push_back((static_cast<uint64_t>(self) << 32) | id);
        };
        if (movingTrigger) levelGrid_.Near(t.shape, [&](uint32_t i) { test(level_[i], i, i); });
        movingGrid_.Near(t.shape, [&](uint32_t i) { test(moving[i], kMoving | i, level_.size() + i); });
        std::sort(now_.begin() + static_cast<std::ptrdiff_t>(first), now_.end());
    }

    float cell_;
    std::vector<BareVolume> level_;
    Grid levelGrid_, movingGrid_;
    std::vector<uint32_t> seen_;  // per volume, the query that looked at it last
    uint32_t query_ = 0;
    std::vector<uint64_t> now_, last_;
};
