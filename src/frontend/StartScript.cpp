/*
 * Prepares the save database and answers the start screen's buttons. Page changes go through a
 * sequence that clicks, waits and then loads, while the quit dialog and store pages act directly.
 */
#include "frontend/StartScript.hpp"

#include "frontend/SSSfx.hpp"
#include "frontend/StorePages.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "save/DbScript.hpp"

void StartScript::Awake() {
    // A std::exception from the database is logged and stops here, so the screen's buttons do not
    // depend on it succeeding.
    try {
        DbScript::DataBaseConnection();
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}

void StartScript::Start() {
    try {
        DbScript::CreateTable();
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}

// StartSequence runs the click and the delayed load; calling waitGameRule1 alone only yields the
// sequence.
void StartScript::GameRule1() { StartSequence(waitGameRule1()); }
void StartScript::About() { StartSequence(waitAbout()); }
void StartScript::StartScreen() { StartSequence(waitStartScreen()); }
void StartScript::Quit() { QuitPanel->SetActive(true); }
void StartScript::GameQuit() { Application::Quit(); }
void StartScript::NoQuit() { QuitPanel->SetActive(false); }
void StartScript::ToviGame() { StorePages::Open("toviGame"); }
void StartScript::BrellGame() { StorePages::Open("brellGame"); }

Sequence StartScript::waitGameRule1() { return SSSfx::ClickThenLoad(Sfx, "GameRule1"); }
Sequence StartScript::waitAbout() { return SSSfx::ClickThenLoad(Sfx, "About"); }
Sequence StartScript::waitStartScreen() { return SSSfx::ClickThenLoad(Sfx, "StartScreen"); }

