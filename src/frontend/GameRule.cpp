/*
 * Turns each button operation into a started sequence that clicks and then loads a fixed scene.
 * The public operations only start the work; their partners below pick the scene name and leave
 * the click, pause and load to SSSfx::ClickThenLoad.
 */
#include "frontend/GameRule.hpp"

#include "frontend/SSSfx.hpp"
#include "platform/core/Engine.hpp"

void GameRule::GameRule1() { StartSequence(waitGameRule1()); }
void GameRule::GameRule2() { StartSequence(waitGameRule2()); }
void GameRule::GameRule3() { StartSequence(waitGameRule3()); }
void GameRule::GameRule4() { StartSequence(waitGameRule4()); }
void GameRule::play() { StartSequence(ActionPlay()); }
void GameRule::StartScreen() { StartSequence(waitStartScreen()); }

// Without a co_await this is a plain function that passes on the Sequence made by ClickThenLoad.
Sequence GameRule::waitGameRule1() { return SSSfx::ClickThenLoad(Sfx, "GameRule1"); }
Sequence GameRule::waitGameRule2() { return SSSfx::ClickThenLoad(Sfx, "GameRule2"); }
Sequence GameRule::waitGameRule3() { return SSSfx::ClickThenLoad(Sfx, "GameRule3"); }
Sequence GameRule::waitGameRule4() { return SSSfx::ClickThenLoad(Sfx, "GameRule4"); }
Sequence GameRule::ActionPlay() { return SSSfx::ClickThenLoad(Sfx, "levelScenes"); }
Sequence GameRule::waitStartScreen() { return SSSfx::ClickThenLoad(Sfx, "StartScreen"); }
