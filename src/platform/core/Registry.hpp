#pragma once
// Every component of one type that is active and enabled now, in the order they became so. A
// component joins in its OnEnable and leaves in its OnDisable (which destroying it and
// deactivating its object also call), so per-frame work such as "every camera" or "every
// particle effect" reads a short list instead of walking the scene.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.hpp"

template <typename T>
class Registry {
public:
    // Visits the members in `scene`, in joining order; a visit must not enable or disable any.
    template <typename F>
    static void ForEachIn(const Scene& scene, F&& visit) {
        for (T* c : members_)
            if (c && &c->gameObject().scene() == &scene) visit(*c);
    }
    static void Join(T& c) {
        if (at_.count(&c)) return;
        at_[&c] = members_.size();
        members_.push_back(&c);
    }
    static void Leave(T& c) {
        auto it = at_.find(&c);
        if (it == at_.end()) return;
        members_[it->second] = nullptr;
        at_.erase(it);
        // A leaving member leaves a hole, squeezed out once holes are half the list: a whole
        // scene leaving costs no more than it took to join.
        if (at_.size() * 2 < members_.size()) Compact();
    }

private:
    static void Compact() {
        size_t n = 0;
        for (T* c : members_)
            if (c) {
                at_[c] = n;
                members_[n++] = c;
            }
        members_.resize(n);
    }
    static inline std::vector<T*> members_;
    static inline std::unordered_map<const T*, size_t> at_;
};
