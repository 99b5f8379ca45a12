#pragma once
// The settings panel, one prefab on the start screen and on the level's pause panel: the music
// and effects volumes, the stick's dead zone, the size and opacity of the on-screen controls,
// left-handed play and a reset. Every change is in play at once (a volume is heard while its
// slider moves) and written to the settings file once the slider is let go.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

struct PlayerSettings;

class SettingsPanel : public Behaviour {
public:
    Ref<Slider> MusicSlider;       // music volume, 0..1
    Ref<Slider> EffectsSlider;     // every other sound, 0..1
    Ref<Slider> DeadZoneSlider;    // the stick's dead zone, 0..0.5 of full deflection
    Ref<Slider> SizeSlider;        // on-screen controls' size, 0.6..1.5
    Ref<Slider> OpacitySlider;     // on-screen controls' opacity, 0.3..1
    Ref<Toggle> LeftHandedToggle;  // stick on the right, buttons on the left
    Ref<Text> MusicValue;          // the values as percentages beside their sliders
    Ref<Text> EffectsValue;
    Ref<Text> DeadZoneValue;
    Ref<Text> SizeValue;
    Ref<Text> OpacityValue;
    Ref<Button> ResetButton;       // every setting back to its default
    Ref<Button> DoneButton;        // closes the panel
    Ref<GameObject> MoveControlsSlot;  // where the button that opens the layout mode sits, between the two
    Ref<GameObject> MoveControlsReason;  // the line saying where controls are moved, shown while that button is greyed
    Ref<RectTransform> FocusFrame; // marks the row keys and the pad work on; hidden until one is used

    // Shows the panel with the settings in play.
    void Open();
    // Hides it; what was changed is already written.
    void Close();
    // Every setting back to its default, written at once.
    void ResetSettings();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Keys and pad: up and down pick a row, left and right move its slider or switch, the
    // confirm key presses it, the back key closes the panel. A slider let go is written. The
    // reason under a greyed Move controls follows the button.
    void Update() override;

    QM_COMPONENT(SettingsPanel,
                 fields(MusicSlider, EffectsSlider, DeadZoneSlider, SizeSlider, OpacitySlider, LeftHandedToggle,
                        MusicValue, EffectsValue, DeadZoneValue, SizeValue, OpacityValue, ResetButton, DoneButton,
                        MoveControlsSlot, MoveControlsReason, FocusFrame),
                 ops(Open, Close, ResetSettings))

private:
    // The rows keys and the pad step through, top to bottom.
    std::vector<GameObject*> Rows() const;
    // The button in MoveControlsSlot, or null.
    Button* MoveControlsButton() const;
    void Show(const PlayerSettings& s);
    void Focus(int row);
    void Nudge(int direction);
    void Press();

    int listener_ = 0;  // the settings subscription while shown, 0 when none
    int focused_ = -1;  // the row keys work on; -1 before a key was used
};
