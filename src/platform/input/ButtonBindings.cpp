/*
 * Holds the one table of key bindings the whole program shares, filled with the defaults on first
 * use and replaced only as a whole.
 */
#include "platform/input/ButtonBindings.hpp"

namespace {
std::vector<ButtonBinding>& Current() {
    static std::vector<ButtonBinding> t = ButtonBindings::Defaults();
    return t;
}
}  // namespace

std::vector<ButtonBinding> ButtonBindings::Defaults() {
    // Several keys may name the same control, as both shift keys and "i" do for "BlockButton".
    return {
        {"j", "Attack1Button"},          {"k", "Attack2Button"},
        {"l", "SpinButton"},             {"space", "JumpButton"},
        {"left shift", "BlockButton"},   {"right shift", "BlockButton"},
        {"i", "BlockButton"},            {"escape", "PauseButton"},
        {"pad x", "Attack1Button"},      {"pad y", "Attack2Button"},
        {"pad b", "SpinButton"},         {"pad a", "JumpButton"},
        {"pad leftshoulder", "BlockButton"}, {"pad rightshoulder", "BlockButton"},
        {"pad start", "PauseButton"},
    };
}

const std::vector<ButtonBinding>& ButtonBindings::table() { return Current(); }
// Iterators and element references taken from table() earlier don't survive this.
void ButtonBindings::SetTable(std::vector<ButtonBinding> bindings) { Current() = std::move(bindings); }
void ButtonBindings::ResetToDefaults() { Current() = Defaults(); }
