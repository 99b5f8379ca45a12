#pragma once
// Inside the physics module: which trigger holds which collider, and the enter, stay and exit
// calls that follow when that changes. Calls go to the enabled behaviours on the trigger's object.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

class Behaviour;
class Collider;
class Component;

// One overlap found this step: `trigger` holds `other`. `key` orders and names the pair.
struct TriggerContact {
    uint64_t key;
    Collider* trigger;
    Collider* other;
};

class TriggerTracker {
public:
    // Replaces the pairs with this step's: enter for new ones, stay for kept ones, exit for lost
    // ones. `found` is sorted by key in place unless it comes sorted.
    void Update(std::vector<TriggerContact>& found);
    // The collider is going away: every pair it is part of ends now, with exit calls.
    void Forget(const Collider& c);
    // Every pair ends now, with exit calls.
    void LeaveAll();
    // Pairs held now.
    size_t size() const { return pairs_.size(); }

    static uint64_t Key(uint32_t triggerSerial, uint32_t otherSerial) {
        return (static_cast<uint64_t>(triggerSerial) << 32) | otherSerial;
    }

private:
    enum class Kind : uint8_t { None, Enter, Stay, Exit };
    struct Pair {
        uint64_t key;
        Collider* trigger;
        Collider* other;
        bool announced;  // its enter call has gone out, so its end owes an exit call
        bool ended;      // a collider of it left while calls were going out
        Kind due;        // the call this step still owes it
    };
    struct Exit {
        Collider* trigger;
        Collider* other;
    };
    void Drain();
    void DeliverExits();
    void Deliver(Kind kind, Collider& trigger, Collider& other);
    bool IsBehaviour(Component& c);

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> next_;
    std::vector<Exit> exits_;
    size_t exitsDone_ = 0;
    bool draining_ = false;
    bool anyEnded_ = false;  // some pair is marked ended and must be removed after the calls
    // The behaviours on the object of the trigger last called, found once per run of calls.
    const Collider* recipientsOf_ = nullptr;
    std::vector<Behaviour*> recipients_;
    std::vector<std::pair<const std::type_info*, bool>> behaviourTypes_;  // component types met so far
};
