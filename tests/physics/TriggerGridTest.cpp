#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/TriggerGrid.hpp"

namespace {
// The rule the grid must match, tested pair by pair.
bool MayReport(const GridItem& t, const GridItem& o) {
    return &t != &o && t.body != o.body && (t.layerRow & o.layerBit) != 0 && t.min.x <= o.max.x &&
           o.min.x <= t.max.x && t.min.y <= o.max.y && o.min.y <= t.max.y && t.min.z <= o.max.z &&
           o.min.z <= t.max.z;
}
}  // namespace

// A crowd of small solids and triggers with a floor, a level-wide zone, a long wall, a broken
// position and bodies shared by several colliders, filed in two grids as the physics world
// files them (the static level in one, what moves in the other): every trigger's candidates
// must be exactly those a test of every pair finds, in joining order, and never two of the
// static level.
TEST(TriggerGrid, FindsWhatTestingEveryPairFindsInJoiningOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(-10, 10), size(0.2f, 3), height(0, 3);
    const int bodies[6] = {};
    const uint32_t rows[3] = {0b011, 0b101, 0b110};  // layer 0 meets 0 and 1, 1 meets 0 and 2, 2 meets 1 and 2
    for (const bool triggersMeet : {false, true}) {
        SCOPED_TRACE(triggersMeet ? "triggers meet triggers" : "triggers meet solids only");
        std::vector<GridItem> items;
        auto add = [&](Vector3 min, Vector3 max, int layer, const void* body, bool trigger) {
            items.push_back({min, max, 1u << layer, rows[layer], body, trigger});
        };
        add({-200, -1, -200}, {200, 0, 200}, 0, nullptr, false);  // the floor
        for (int i = 0; i < 300; ++i) {
            const Vector3 c(spot(rng), height(rng), spot(rng));
            const Vector3 half = Vector3(size(rng), size(rng), size(rng)) * 0.5f;
            const int layer = static_cast<int>(rng() % 3);
            const void* body = rng() % 4 == 0 ? nullptr : &bodies[rng() % 6];
            add(c - half, c + half, layer, body, rng() % 2 == 0);
        }
        add({-30, -5, -30}, {30, 5, 30}, 1, &bodies[0], true);  // a zone over everything, on a body
        add({-25, -5, -25}, {25, 5, 25}, 1, nullptr, true);     // and one of the level
        add({-20, 0, 4}, {20, 3, 4.5f}, 2, nullptr, false);     // a long thin wall
        const float nan = std::nanf("");
        add({nan, 0, 0}, {nan, 1, 1}, 0, &bodies[1], false);
        // Otherwise triggers sit on a layer of their own that meets solids' layers 0 and 1 only,
        // and are not filed.
        if (!triggersMeet)
            for (GridItem& it : items)
                if (it.trigger) it.layerBit = 1u << 2, it.layerRow = 0b011;
        std::vector<uint32_t> level, moving;
        for (uint32_t i = 0; i < items.size(); ++i)
            if (!items[i].trigger || triggersMeet) (items[i].body ? moving : level).push_back(i);

        TriggerGrid levelGrid, movingGrid;
        CandidateSet candidates;
        candidates.Reset(items.size());
        levelGrid.Build(items, level, 2);
        for (int step = 0; step < 2; ++step) {  // the moving grid built twice: nothing of the last step leaks in
            movingGrid.Build(items, moving, 2);
            std::vector<uint32_t> near;
            size_t pairs = 0;
            for (uint32_t t = 0; t < items.size(); ++t) {
                if (!items[t].trigger) continue;
                std::vector<uint32_t> expected;
                for (uint32_t o = 0; o < items.size(); ++o)
                    if (MayReport(items[t], items[o])) expected.push_back(o);
                if (items[t].body) levelGrid.Mark(t, candidates);
                movingGrid.Mark(t, candidates);
                candidates.Take(near);
                ASSERT_EQ(near, expected) << "trigger " << t;
                pairs += near.size();
            }
            EXPECT_GT(pairs, items.size());  // the crowd is dense enough to test something
            for (GridItem& it : items) {
                if (!it.body) continue;
                it.min.x += 0.7f;
                it.max.x += 0.7f;
            }
        }
    }
}
