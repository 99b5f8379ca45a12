#pragma once
// Keys and game-pad buttons by name, held or pressed or released in this frame.
// Like touches, presses queue between frames; a press and release in one frame shows the
// press for one frame and the release in the next, so no tap is lost.
#include <deque>
#include <set>
#include <string>
#include <string_view>

class KeyStates {
public:
    // Lower case, so "A" and "a" name the same key.
    static std::string Normalize(std::string_view name);

    void Queue(std::string_view name, bool down);
    void Advance();
    bool held(std::string_view name) const { return held_.count(Normalize(name)) > 0; }
    bool pressed(std::string_view name) const { return pressed_.count(Normalize(name)) > 0; }
    bool released(std::string_view name) const { return released_.count(Normalize(name)) > 0; }
    // Releases every held key at the next frame (the window lost focus).
    void ReleaseAll();
    void Clear();

private:
    struct Pending {
        std::string name;
        bool down;
    };
    std::set<std::string, std::less<>> held_, pressed_, released_;
    std::deque<Pending> pending_;
};
