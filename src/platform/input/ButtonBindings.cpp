#include "platform/input/ButtonBindings.hpp"

namespace {
std::vector<ButtonBinding>& Current() {
    static std::vector<ButtonBinding> t = ButtonBindings::Defaults();
    return t;
}
}  // namespace

namespace {
// What going back presses, first shown and uncovered one first: the pause panel's resume, a page's
// back button, the quit dialog's no, and on the start screen the quit dialog itself. In play the
// pause button comes before them for Escape, the spin button for pad B.
constexpr const char* kBackControls[] = {"ResumeButton", "BackButton", "NoButton", "QuitButton"};
}  // namespace

std::vector<ButtonBinding> ButtonBindings::Defaults() {
    std::vector<ButtonBinding> t = {
        {"j", "Attack1Button"},          {"k", "Attack2Button"},
        {"l", "SpinButton"},             {"space", "JumpButton"},
        {"left shift", "BlockButton"},   {"right shift", "BlockButton"},
        {"i", "BlockButton"},            {"escape", "PauseButton"},
        {"pad x", "Attack1Button"},      {"pad y", "Attack2Button"},
        {"pad b", "SpinButton"},         {"pad a", "JumpButton"},
        {"pad leftshoulder", "BlockButton"}, {"pad rightshoulder", "BlockButton"},
        {"pad start", "PauseButton"},
    };
    // Escape, a phone's back button and pad B go back.
    for (const char* key : {"escape", "ac back", "pad b"})
        for (const char* control : kBackControls) t.push_back({key, control});
    return t;
}

const std::vector<ButtonBinding>& ButtonBindings::table() { return Current(); }
// Iterators and element references taken from table() earlier don't survive this.
void ButtonBindings::SetTable(std::vector<ButtonBinding> bindings) { Current() = std::move(bindings); }
void ButtonBindings::ResetToDefaults() { Current() = Defaults(); }
