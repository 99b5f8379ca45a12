#include "platform/physics/TriggerTracker.hpp"

#include <algorithm>

#include "platform/core/Behaviour.hpp"
#include "platform/physics/Collider.hpp"

void TriggerTracker::Update(std::vector<TriggerContact>& found) {
    auto byKey = [](const TriggerContact& a, const TriggerContact& b) { return a.key < b.key; };
    if (!std::is_sorted(found.begin(), found.end(), byKey)) std::sort(found.begin(), found.end(), byKey);
    next_.clear();
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found.size()) {
        if (j == found.size() || (i < pairs_.size() && pairs_[i].key < found[j].key)) {
            const Pair& gone = pairs_[i++];
            if (gone.announced) queue_.push_back({Kind::Exit, 0, gone.key, gone.trigger, gone.other});
        } else if (i == pairs_.size() || found[j].key < pairs_[i].key) {
            const TriggerContact& c = found[j++];
            if (!next_.empty() && next_.back().key == c.key) continue;
            queue_.push_back({Kind::Enter, static_cast<uint32_t>(next_.size()), c.key, c.trigger, c.other});
            next_.push_back({c.key, c.trigger, c.other, false});
        } else {
            const Pair& kept = pairs_[i++];
            ++j;
            queue_.push_back({Kind::Stay, static_cast<uint32_t>(next_.size()), kept.key, kept.trigger, kept.other});
            next_.push_back(kept);
        }
    }
    pairs_.swap(next_);
    Drain();
}

void TriggerTracker::Forget(const Collider& c) {
    // Pairs go from the list at once, so calls still queued for them are dropped.
    std::erase_if(pairs_, [this, &c](const Pair& p) {
        if (p.trigger != &c && p.other != &c) return false;
        if (p.announced) queue_.push_back({Kind::Exit, 0, p.key, p.trigger, p.other});
        return true;
    });
    Drain();
}

void TriggerTracker::LeaveAll() {
    for (const Pair& p : pairs_)
        if (p.announced) queue_.push_back({Kind::Exit, 0, p.key, p.trigger, p.other});
    pairs_.clear();
    Drain();
}

TriggerTracker::Pair* TriggerTracker::Find(uint64_t key, uint32_t at) {
    // Unless a collider left during the calls, the pair is still where it was queued.
    if (at < pairs_.size() && pairs_[at].key == key) return &pairs_[at];
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void TriggerTracker::Drain() {
    // A call may disable or deactivate colliders, which queues more calls: the outermost drain
    // delivers them all, in order.
    if (draining_) return;
    draining_ = true;
    recipientsOf_ = nullptr;
    for (size_t k = 0; k < queue_.size(); ++k) {
        const Event e = queue_[k];
        if (e.kind != Kind::Exit) {
            Pair* p = Find(e.key, e.at);
            if (!p) continue;  // the pair ended before its call came up
            p->announced = true;
        }
        Deliver(e.kind, *e.trigger, *e.other);
    }
    queue_.clear();
    draining_ = false;
}

void TriggerTracker::Deliver(Kind kind, Collider& trigger, Collider& other) {
    // Calls come grouped by trigger. Components are never deleted during the calls; one added
    // by a call hears from the next step on.
    if (recipientsOf_ != &trigger) {
        recipientsOf_ = &trigger;
        recipients_.clear();
        for (auto& comp : trigger.gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) recipients_.push_back(b);
    }
    for (size_t i = 0; i < recipients_.size(); ++i) {
        Behaviour* b = recipients_[i];
        if (b->isDestroyed() || !b->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter: b->OnTriggerEnter(other); break;
            case Kind::Stay: b->OnTriggerStay(other); break;
            case Kind::Exit: b->OnTriggerExit(other); break;
        }
    }
}
