#include "platform/physics/TriggerSweep.hpp"

#include <algorithm>

namespace {
int SpreadAxis(const std::vector<SweepItem>& items) {
    Vector3 sum(0), sumSq(0);
    for (const SweepItem& it : items) {
        const Vector3 c = (it.min + it.max) * 0.5f;
        sum += c;
        sumSq += c * c;
    }
    const float n = static_cast<float>(items.size());
    const Vector3 var = sumSq / n - (sum / n) * (sum / n);
    return var.x >= var.y && var.x >= var.z ? 0 : var.z >= var.y ? 2 : 1;
}
}  // namespace

void TriggerSweep::Run(const std::vector<SweepItem>& items, bool sameSet, std::vector<SweepPair>& out) {
    out.clear();
    const size_t n = items.size();
    if (n < 2) return;
    const int axis = SpreadAxis(items);
    lo_.resize(n);
    for (size_t i = 0; i < n; ++i) lo_[i] = items[i].min[axis];
    if (!sameSet || axis != axis_ || order_.size() != n) {
        axis_ = axis;
        order_.resize(n);
        for (size_t i = 0; i < n; ++i) order_[i] = static_cast<uint32_t>(i);
        std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) { return lo_[a] < lo_[b]; });
    } else {
        // Colliders move little between steps: insertion sort on last step's order is near linear.
        for (size_t i = 1; i < n; ++i) {
            const uint32_t v = order_[i];
            const float key = lo_[v];
            size_t j = i;
            for (; j > 0 && lo_[order_[j - 1]] > key; --j) order_[j] = order_[j - 1];
            order_[j] = v;
        }
    }
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    triggers_.clear();
    solids_.clear();
    uint32_t triggerLayers = 0;
    for (size_t k = 0; k < n; ++k) {
        const SweepItem& it = items[order_[k]];
        const Sorted s{it.min[axis], it.max[axis], it.min[a1], it.max[a1], it.min[a2], it.max[a2],
                       it.layerBit, it.layerRow, it.body, order_[k], it.trigger};
        (it.trigger ? triggers_ : solids_).push_back(s);
        if (it.trigger) triggerLayers |= it.layerBit;
    }
    // Walk both lists in sweep order; each item meets the later items of the lists it pairs with.
    size_t t = 0, s = 0;
    while (t < triggers_.size() || s < solids_.size()) {
        const bool takeTrigger = s == solids_.size() || (t < triggers_.size() && triggers_[t].lo <= solids_[s].lo);
        if (takeTrigger) {
            const Sorted& a = triggers_[t++];
            Scan(a, solids_, s, false, out);
            if (a.layerRow & triggerLayers) Scan(a, triggers_, t, true, out);
        } else {
            const Sorted& a = solids_[s++];
            Scan(a, triggers_, t, true, out);
        }
    }
}

void TriggerSweep::Scan(const Sorted& a, const std::vector<Sorted>& list, size_t from, bool listTriggers,
                        std::vector<SweepPair>& out) const {
    // Without branches on the outcome: each candidate is written and kept only when it counts.
    size_t count = out.size();
    size_t end = from;
    while (end < list.size() && list[end].lo <= a.hi) ++end;
    out.resize(count + (end - from));
    for (size_t m = from; m < end; ++m) {
        const Sorted& b = list[m];
        // Different bodies: the static level never reports to itself, nor a body to itself.
        const bool meets = (a.lo1 <= b.hi1) & (b.lo1 <= a.hi1) & (a.lo2 <= b.hi2) & (b.lo2 <= a.hi2) &
                           ((a.layerRow & b.layerBit) != 0) & (a.body != b.body);
        // A trigger meeting a trigger, or one side of trigger and solid.
        out[count] = listTriggers ? SweepPair{b.index, a.index, a.trigger} : SweepPair{a.index, b.index, 0};
        count += meets;
    }
    out.resize(count);
}
