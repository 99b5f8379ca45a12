/*
 * Steps coroutines along with game time. A wait records in the promise when, and after which
 * frame, to go on; Start runs a new sequence to its first wait and files it, and ResumeDue later
 * resumes the ones that are due. resuming_ marks the coroutine now running, whose frame must not
 * be destroyed under it, so StopAll only flags that one and leaves the destroying to ResumeDue.
 */
#include "platform/core/Sequence.hpp"

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

void Sequence::promise_type::unhandled_exception() {
    try {
        // Swallowing the error lets the coroutine reach its final suspend, so done() turns true
        // and the scheduler destroys it like a finished one.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Writef("A timed sequence stopped on an error: {}", e.what());
    } catch (...) {
        Log::Write("A timed sequence stopped on an unknown error");
    }
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().resumeAt = Time::time() + static_cast<double>(seconds);
    h.promise().waitFrame = Time::frameCount();
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    // Due at once by time, so only waitFrame holds it back until a later frame.
    h.promise().resumeAt = Time::time();
    h.promise().waitFrame = Time::frameCount();
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

void SequenceScheduler::Start(Behaviour& owner, Sequence seq) {
    Sequence::Handle h = seq.Release();
    if (!h) return;
    // Nested starts (a sequence starting another) keep the outer one's bookkeeping intact.
    Sequence::Handle outer = resuming_;
    bool outerStopped = resumingStopped_;
    resuming_ = h;
    resumingStopped_ = false;
    h.resume();
    const bool stopped = resumingStopped_;
    resuming_ = outer;
    resumingStopped_ = outerStopped;
    // A sequence that hid its own object before its first wait ends there.
    if (h.done() || stopped || !owner.gameObject().activeInHierarchy()) {
        h.destroy();
        return;
    }
    entries_.push_back({&owner, h});
}

void SequenceScheduler::ResumeDue(double now, int64_t frame) {
    constexpr double kSlack = 1e-6;  // float frame times add up to just under a round wait
    // Fixed before the loop: sequences started during this pass wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        auto& p = e.handle.promise();
        // A Wait(0.2f) begun at 1.0 is due at about 1.2; a clock at 1.1999995 passes thanks to the
        // slack.
        if (p.waitFrame >= frame || now + kSlack < p.resumeAt) continue;
        Sequence::Handle h = e.handle;
        resuming_ = h;
        resumingStopped_ = false;
        h.resume();
        resuming_ = nullptr;
        // `entries_` may have grown while resuming; index again.
        Entry& after = entries_[i];
        if (h.done() || resumingStopped_) {
            h.destroy();
            after.handle = nullptr;
            after.stopped = true;
        }
    }
    Compact();
}

void SequenceScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : entries_) {
        if (e.owner != &owner || e.stopped) continue;
        e.stopped = true;
        if (e.handle == resuming_) {
            resumingStopped_ = true;  // destroyed once it yields back to us
        } else {
            e.handle.destroy();
        }
        e.handle = nullptr;
    }
    // While a sequence runs, ResumeDue may still hold an index into entries_, so squeezing the
    // list is left to it.
    if (resuming_ == nullptr) Compact();
}

size_t SequenceScheduler::running() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.stopped ? 0 : 1;
    return n;
}

void SequenceScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}
