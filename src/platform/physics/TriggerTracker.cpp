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
            if (gone.announced) exits_.push_back({gone.trigger, gone.other});
        } else if (i == pairs_.size() || found[j].key < pairs_[i].key) {
            const TriggerContact& c = found[j++];
            if (!next_.empty() && next_.back().key == c.key) continue;
            next_.push_back({c.key, c.trigger, c.other, false, false, Kind::Enter});
        } else {
            Pair kept = pairs_[i++];
            ++j;
            kept.due = Kind::Stay;
            next_.push_back(kept);
        }
    }
    pairs_.swap(next_);
    Drain();
}

void TriggerTracker::Forget(const Collider& c) {
    for (Pair& p : pairs_) {
        if (p.ended || (p.trigger != &c && p.other != &c)) continue;
        if (p.announced) exits_.push_back({p.trigger, p.other});
        p.ended = true;  // calls still due to it are dropped
        anyEnded_ = true;
    }
    Drain();
}

void TriggerTracker::LeaveAll() {
    for (Pair& p : pairs_) {
        if (!p.ended && p.announced) exits_.push_back({p.trigger, p.other});
        p.ended = true;
        anyEnded_ = true;
    }
    Drain();
}

void TriggerTracker::Drain() {
    // A call may disable or deactivate colliders, which ends pairs and owes exit calls: the
    // outermost drain delivers them all. Pairs are only marked while calls go out, and removed
    // afterwards, so positions stay put.
    if (draining_) return;
    draining_ = true;
    recipientsOf_ = nullptr;
    DeliverExits();
    for (size_t k = 0; k < pairs_.size(); ++k) {
        Pair& p = pairs_[k];
        if (p.ended || p.due == Kind::None) continue;
        const Kind kind = p.due;
        p.due = Kind::None;
        if (kind == Kind::Enter) p.announced = true;
        Collider& trigger = *p.trigger;  // p may not be touched after the call
        Collider& other = *p.other;
        Deliver(kind, trigger, other);
        if (exitsDone_ < exits_.size()) DeliverExits();
    }
    if (anyEnded_) std::erase_if(pairs_, [](const Pair& p) { return p.ended; });
    anyEnded_ = false;
    exits_.clear();
    exitsDone_ = 0;
    draining_ = false;
}

void TriggerTracker::DeliverExits() {
    while (exitsDone_ < exits_.size()) {
        const Exit e = exits_[exitsDone_++];
        Deliver(Kind::Exit, *e.trigger, *e.other);
    }
}

bool TriggerTracker::IsBehaviour(Component& c) {
    // A dynamic_cast per component per step was a large part of the trigger pass; whether a
    // type derives from Behaviour never changes, so it is asked once per type.
    const std::type_info* type = &typeid(c);
    for (const auto& [known, behaviour] : behaviourTypes_)
        if (known == type) return behaviour;
    const bool behaviour = dynamic_cast<Behaviour*>(&c) != nullptr;
    behaviourTypes_.emplace_back(type, behaviour);
    return behaviour;
}

void TriggerTracker::Deliver(Kind kind, Collider& trigger, Collider& other) {
    // Calls come grouped by trigger. Components are never deleted during the calls; one added
    // by a call hears from the next step on.
    if (recipientsOf_ != &trigger) {
        recipientsOf_ = &trigger;
        recipients_.clear();
        for (auto& comp : trigger.gameObject().components())
            if (IsBehaviour(*comp)) recipients_.push_back(static_cast<Behaviour*>(comp.get()));
    }
    for (size_t i = 0; i < recipients_.size(); ++i) {
        Behaviour* b = recipients_[i];
        if (b->isDestroyed() || !b->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter: b->OnTriggerEnter(other); break;
            case Kind::Stay: b->OnTriggerStay(other); break;
            case Kind::Exit: b->OnTriggerExit(other); break;
            case Kind::None: break;
        }
    }
}
