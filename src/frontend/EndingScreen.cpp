#include "frontend/EndingScreen.hpp"

#include "platform/core/Time.hpp"

void EndingScreen::Start() {
    Ending->SetActive(Due);
    Due = false;
}

void EndingScreen::Update() {
    if (!Ending->activeSelf()) return;
    // Real seconds: the picture is not part of any game time.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kShown) Close();
}

void EndingScreen::Close() { Ending->SetActive(false); }
