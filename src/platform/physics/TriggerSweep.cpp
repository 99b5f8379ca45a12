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

void TriggerSweep::Run(const std::vector<SweepItem>& items, bool sameSet,
                       std::vector<std::pair<uint32_t, uint32_t>>& out) {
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
    sorted_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const SweepItem& it = items[order_[k]];
        sorted_[k] = {it.min[axis], it.max[axis], it.min[a1], it.max[a1], it.min[a2], it.max[a2],
                      it.layerBit, it.layerRow, it.body, order_[k], it.trigger};
    }
    for (size_t k = 0; k < n; ++k) {
        const Sorted& a = sorted_[k];
        for (size_t m = k + 1; m < n; ++m) {
            const Sorted& b = sorted_[m];
            if (b.lo > a.hi) break;
            if (!a.trigger && !b.trigger) continue;
            if (!a.body && !b.body) continue;  // the static level never reports to itself
            if (a.body && a.body == b.body) continue;
            if ((a.layerRow & b.layerBit) == 0) continue;
            if (a.lo1 > b.hi1 || b.lo1 > a.hi1 || a.lo2 > b.hi2 || b.lo2 > a.hi2) continue;
            out.emplace_back(std::min(a.index, b.index), std::max(a.index, b.index));
        }
    }
}
