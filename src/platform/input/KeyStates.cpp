/*
 * Turns queued key events into per-frame held, pressed and released sets. Within one Advance a key
 * changes state at most once, and what does not fit waits in order.
 */
#include "platform/input/KeyStates.hpp"

#include <cctype>
#include <vector>

std::string KeyStates::Normalize(std::string_view name) {
    std::string out(name);
    // tolower is undefined for negative values, hence the unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void KeyStates::Queue(std::string_view name, bool down) { pending_.push_back({Normalize(name), down}); }

// Down, up, down queued together for a free key take three frames: pressed, released, pressed
// again.
void KeyStates::Advance() {
    pressed_.clear();
    released_.clear();
    std::deque<Pending> later;
    std::vector<std::string> waiting;
    for (Pending& e : pending_) {
        bool wait = false;
        for (auto& w : waiting) wait = wait || w == e.name;
        if (!wait) {
            if (e.down) {
                // Auto-repeat downs of a held key change nothing; a re-press waits a frame.
                if (released_.count(e.name)) wait = true;
                else if (held_.insert(e.name).second) pressed_.insert(e.name);
            } else if (pressed_.count(e.name)) {
                wait = true;
            } else if (held_.erase(e.name)) {
                released_.insert(e.name);
            }
        }
        if (wait) {
            // The name is copied before the move below empties the event.
            waiting.push_back(e.name);
            later.push_back(std::move(e));
        }
    }
    pending_ = std::move(later);
}

void KeyStates::ReleaseAll() {
    for (const std::string& k : held_) Queue(k, false);
}

void KeyStates::Clear() {
    held_.clear();
    pressed_.clear();
    released_.clear();
    pending_.clear();
}
