#pragma once
// The ending: after Level10 is won, the next visit to the level selection opens on the marsh at
// dawn, the hero and the girl together and a line of text; a tap, or a few seconds, leaves the
// level selection under it. It shows once for each win of Level10.
#include "platform/core/Behaviour.hpp"

class EndingScreen : public Behaviour {
public:
    static constexpr float kShown = 9.0f;  // seconds before it gives way by itself
    static inline bool Due = false;        // Level10 has been won since the ending last showed

    Ref<GameObject> Ending;  // the picture over the level selection, hidden until due

    // Shows the ending when one is due, and spends it.
    void Start() override;
    void Update() override;
    // A tap on the picture: on to the level selection.
    void Close();

    QM_COMPONENT(EndingScreen, fields(Ending), ops(Close))

private:
    float shownFor_ = 0;
};
