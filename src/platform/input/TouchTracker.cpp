/*
 * Queues finger events and replays them at Advance as touches with phases. Queue cleans up the
 * position, Apply changes one touch or asks for the event to wait, and Advance drops finished
 * touches, applies the queue and then works out movement. touches_ and frameStart_ run in
 * parallel, so an entry added to or erased from one must be added to or erased from the other at
 * the same index.
 */
#include "platform/input/TouchTracker.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/Screen.hpp"

void TouchTracker::Queue(int fingerId, FingerEvent kind, const Vector2& position) {
    // Whatever the source, a position reaches the game finite and on the screen.
    Vector2 at = position;
    // This comes before the clamp because clamping NaN returns NaN.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        // A finger put down or moved nowhere is dropped; a lift still lifts, where the finger was.
        if (kind == FingerEvent::Down || kind == FingerEvent::Move) return;
        at = LastPosition(fingerId);
    }
    at.x = std::clamp(at.x, 0.0f, static_cast<float>(Screen::width()));
    at.y = std::clamp(at.y, 0.0f, static_cast<float>(Screen::height()));
    pending_.push_back({fingerId, kind, at});
}

// Searches the queue from the newest event back, since a waiting event is more recent than the
// touch on show.
Vector2 TouchTracker::LastPosition(int fingerId) const {
    for (auto p = pending_.rbegin(); p != pending_.rend(); ++p)
        if (p->fingerId == fingerId) return p->position;
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return t.position;
    return {0, 0};
}

Touch* TouchTracker::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Starts from the touch's phase and replays the queue over it, so a lift that is still waiting
// already counts as up.
bool TouchTracker::IsDown(int fingerId) const {
    bool down = false;
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    for (const Pending& p : pending_) {
        if (p.fingerId != fingerId) continue;
        if (p.kind == FingerEvent::Down) down = true;
        if (p.kind == FingerEvent::Up || p.kind == FingerEvent::Cancel) down = false;
    }
    return down;
}

bool TouchTracker::Apply(int fingerId, FingerEvent kind, const Vector2& position) {
    Touch* t = Find(fingerId);
    const bool over = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (kind) {
        case FingerEvent::Down:
            if (over) return false;  // a second tap of the same finger starts next frame
            if (t) {
                t->position = position;  // a repeated down of a held finger is just a move
                return true;
            }
            touches_.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
            frameStart_.push_back(position);
            return true;
        case FingerEvent::Move:
            // With no touch the move is consumed and lost. With one that ended in this frame it
            // returns false and waits.
            if (!t || over) return !over;  // moves of a finger that is not down are dropped
            t->position = position;
            return true;
        case FingerEvent::Up:
        case FingerEvent::Cancel:
            if (!t || over) return true;
            // A down and up in the same frame give Began now and Ended in the next frame, when
            // Advance has already turned Began into Stationary.
            if (t->phase == TouchPhase::Began) return false;  // show Began for a whole frame first
            t->position = position;
            t->phase = kind == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

void TouchTracker::Advance() {
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = touches_.size(); i-- > 0;) {
        const TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        // Taken before the queue is applied, so the delta covers all of this frame's moves.
        frameStart_[i] = touches_[i].position;
    }

    // Events of a finger keep their order: once one waits, the later ones wait with it.
    std::deque<Pending> later;
    std::vector<int> waiting;
    for (const Pending& e : pending_) {
        const bool blocked = std::find(waiting.begin(), waiting.end(), e.fingerId) != waiting.end();
        if (blocked || !Apply(e.fingerId, e.kind, e.position)) {
            later.push_back(e);
            if (!blocked) waiting.push_back(e.fingerId);
        }
    }
    pending_ = std::move(later);

    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        // Several moves merge into one: from (100, 100) to (110, 100) and then (130, 100) gives a
        // delta of (30, 0) and phase Moved. A finger that returns to its starting point stays
        // Stationary.
        t.deltaPosition = t.phase == TouchPhase::Began ? Vector2{0, 0} : t.position - frameStart_[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2{0, 0}) t.phase = TouchPhase::Moved;
    }
}

// Copies the fingers first because Queue appends to pending_, which would invalidate a loop over
// it. A finger whose down is still queued shows Began first and Canceled a frame later.
void TouchTracker::CancelAll() {
    std::vector<std::pair<int, Vector2>> fingers;
    for (const Touch& t : touches_) fingers.push_back({t.fingerId, t.position});
    for (const Pending& p : pending_) fingers.push_back({p.fingerId, p.position});
    std::vector<int> done;
    for (auto& [id, at] : fingers) {
        // A finger can be listed several times, by its touch and by each queued event, but gets
        // one cancel, and none if it is already lifting.
        if (std::find(done.begin(), done.end(), id) != done.end() || !IsDown(id)) continue;
        done.push_back(id);
        Queue(id, FingerEvent::Cancel, at);
    }
}

void TouchTracker::Clear() {
    touches_.clear();
    frameStart_.clear();
    pending_.clear();
}
