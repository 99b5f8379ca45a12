#pragma once
// A game behaviour: a component the engine steps and calls back.
#include <string>
#include <type_traits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Sequence.hpp"

class Collider;
struct PointerEventData;

class Behaviour : public Component {
public:
    static constexpr bool kIsBehaviour = true;

    // Before the first step of any kind, once.
    virtual void Start() {}
    // Each physics step (frame time is the fixed step).
    virtual void FixedUpdate() {}
    // Each frame step.
    virtual void Update() {}
    // After every frame step, sequence and animator of the frame.
    virtual void LateUpdate() {}

    // Trigger contacts, delivered to the behaviours on the trigger volume's own object.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // UI pointer events on this object's raycast target.
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}

    // Runs the sequence up to its first wait; it ends with this object.
    void StartSequence(Sequence seq);
    void StopAllSequences();

    // Bits of the per-step callbacks this type overrides.
    enum CallbackBit : unsigned { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8 };
    unsigned callbackMask() const { return callbackMask_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    unsigned callbackMask_ = 0;
    bool started_ = false;
    bool pendingStart_ = false;
};

template <typename T>
unsigned CallbackMaskOf() {
    unsigned m = 0;
    if (!std::is_same_v<decltype(&T::Start), decltype(&Behaviour::Start)>) m |= Behaviour::kStart;
    if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
        m |= Behaviour::kFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) m |= Behaviour::kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
        m |= Behaviour::kLateUpdate;
    return m;
}
