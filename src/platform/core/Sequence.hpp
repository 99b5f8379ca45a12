#pragma once
// Timed sequences: coroutines owned by the behaviour that started them. They wait in scaled game
// time, resume after the frame step in the order they were started, and end with their object.
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/core/Coroutine.hpp"

class Behaviour;

class Sequence {
public:
    struct promise_type {
        double resumeAt = 0.0;       // scaled game time at which the current wait ends
        int64_t waitFrame = -1;      // frame the wait began in; a wait never ends in that frame
        Sequence get_return_object() {
            return Sequence{qmco::coroutine_handle<promise_type>::from_promise(*this)};
        }
        qmco::suspend_always initial_suspend() noexcept { return {}; }
        qmco::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = qmco::coroutine_handle<promise_type>;

    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// `co_await Wait(0.2f)`: waits 0.2 s of scaled game time (longer in slow motion, for ever at 0).
struct Wait {
    // A constructor, not an aggregate: clang 14 (the browser build) has no Wait(0.2f) for aggregates.
    constexpr explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await NextFrame()`: resumes after the next frame step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// The running sequences of one scene.
class SequenceScheduler {
public:
    ~SequenceScheduler();
    // Runs the sequence up to its first wait and keeps it if it has not finished.
    void Start(Behaviour& owner, Sequence seq);
    // Resumes, in start order, every sequence whose wait is over.
    void ResumeDue(double now, int64_t frame);
    // Ends every sequence of this owner (its object was destroyed or deactivated).
    void StopAll(const Behaviour& owner);
    size_t running() const;

private:
    struct Entry {
        const Behaviour* owner;
        Sequence::Handle handle;
        bool stopped = false;
    };
    void Compact();
    std::vector<Entry> entries_;
    Sequence::Handle resuming_ = nullptr;
    bool resumingStopped_ = false;
};
