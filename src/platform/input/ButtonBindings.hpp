#pragma once
// Keys and game-pad buttons that press on-screen buttons by their object name, so the game can
// be played from a keyboard or a pad. UiSystem presses the named control when its key goes
// down and releases it when the key comes up. Several controls may share a key: a press goes to
// the first of them, in the table's order, that is shown and not covered.
#include <string>
#include <vector>

struct ButtonBinding {
    std::string key;         // a key name as Input::GetKey takes it ("j", "space", "pad a", "pad start")
    std::string objectName;  // the on-screen control's object name ("Attack1Button")
};

class ButtonBindings {
public:
    // The table in use: the defaults unless replaced.
    static const std::vector<ButtonBinding>& table();
    static void SetTable(std::vector<ButtonBinding> bindings);
    static void ResetToDefaults();
    static std::vector<ButtonBinding> Defaults();
};
