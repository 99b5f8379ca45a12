#pragma once
// The common base of scene objects and components: it owns the lifeline that `Ref<T>` watches,
// so a reference reads empty once its target is gone.
#include <memory>

class Object;

// Shared between an object and every reference to it; cleared when the object is deleted.
struct Lifeline {
    Object* target = nullptr;
};

class Object {
public:
    Object() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}
    virtual ~Object() { lifeline_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

// A reference to an object or component that may be destroyed: it reads as empty afterwards.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->lifeline() : nullptr) {}
    Ref(T& target) : life_(target.lifeline()) {}

    T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    std::shared_ptr<Lifeline> life_;
};
