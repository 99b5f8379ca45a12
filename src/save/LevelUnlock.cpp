#include "save/LevelUnlock.hpp"

#include <fmt/format.h>

#include <charconv>

#include "platform/core/Log.hpp"
#include "save/SaveConnection.hpp"

namespace {
// The level number in a scene name: every "Level" removed, the rest read as a decimal integer.
int LevelNumber(const std::string& sceneName) {
    std::string rest = sceneName;
    for (size_t at = rest.find("Level"); at != std::string::npos; at = rest.find("Level", at)) rest.erase(at, 5);
    int n = 0;
    const char* end = rest.data() + rest.size();
    auto [stop, error] = std::from_chars(rest.data(), end, n);
    if (rest.empty() || error != std::errc() || stop != end)
        throw SaveError("the chosen level '" + sceneName + "' is not a level number");
    return n;
}
}  // namespace

std::string LevelUnlock::Win(const std::string& chosen, int& reach) {
    SaveConnection save;
    bool writing = false;
    try {
        save.Exclusive([&] {
            reach = save.Get<Levels>(1).UnlockLevels;
            if (reach >= kLastLevel) return;
            // Replaying a level below the highest unlocked one unlocks nothing.
            const int n = LevelNumber(chosen);
            if (n != reach) return;
            reach = n + 1;
            writing = true;
            save.SetUnlockLevels(reach);
        });
    } catch (const SaveError& e) {
        if (!writing) throw;
        kept_ = chosen;
        std::string failed = fmt::format(
            "Level{} is not saved as open yet ({}); the level selection tries again at each visit", reach, e.what());
        Log::Write(failed);
        return failed;
    }
    if (kept_ == chosen) kept_.clear();
    return {};
}

std::string LevelUnlock::RetryKept() {
    if (kept_.empty()) return {};
    int reach = 0;
    try {
        return Win(kept_, reach);
    } catch (const SaveError&) {
        // The save cannot even be read now: the screen's own reads say so, and the win stays kept.
        return {};
    }
}

void LevelUnlock::Forget() { kept_.clear(); }
