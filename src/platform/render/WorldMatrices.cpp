/*
 * Caches each transform's world matrix for one frame in a hash table. Of looks the transform up,
 * and on a miss multiplies by its parent's matrix and stores the result. NewFrame empties the
 * table by moving the frame stamp on, so it must run before transforms that moved are asked for
 * again.
 */
#include "platform/render/WorldMatrices.hpp"

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

void WorldMatrices::NewFrame() {
    ++frame_;
    used_ = 0;
}

glm::mat4 WorldMatrices::Of(const Transform& t) {
    if (Slot& s = Find(&t); s.frame == frame_) return s.matrix;
    const glm::mat4 local =
        glm::scale(glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()), t.localScale());
    const glm::mat4 world = t.parent() ? Of(*t.parent()) * local : local;
    // The parents' matrices may have grown the table: look again.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = Find(&t);
    s = {&t, frame_, world};
    ++used_;
    return world;
}

// Probing ends at a free slot, which exists because Of keeps the table at most half full.
WorldMatrices::Slot& WorldMatrices::Find(const Transform* t) {
    if (slots_.empty()) Grow();
    const size_t mask = slots_.size() - 1;
    const uint64_t h = (reinterpret_cast<uintptr_t>(t) >> 4) * 0x9E3779B97F4A7C15ull;
    size_t i = static_cast<size_t>(h ^ (h >> 32)) & mask;
    while (slots_[i].frame == frame_ && slots_[i].key != t) i = (i + 1) & mask;
    return slots_[i];
}

void WorldMatrices::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
    for (const Slot& s : old)
        if (s.frame == frame_) Find(s.key) = s;
}
