#include "frontend/GameRule.hpp"

#include "frontend/SSSfx.hpp"
#include "platform/core/Engine.hpp"

void GameRule::GameRule1() { StartSequence(waitGameRule1()); }
void GameRule::GameRule2() { StartSequence(waitGameRule2()); }
void GameRule::GameRule3() { StartSequence(waitGameRule3()); }
void GameRule::GameRule4() { StartSequence(waitGameRule4()); }
void GameRule::play() { StartSequence(ActionPlay()); }
void GameRule::StartScreen() { StartSequence(waitStartScreen()); }

Sequence GameRule::ClickThenLoad(const char* scene) {
    Sfx->GetComponent<SSSfx>()->PlaySound("SSbtn");
    co_await Wait{0.2f};  // the click is heard before the scene changes
    SceneManager::LoadScene(scene);
}

Sequence GameRule::waitGameRule1() { return ClickThenLoad("GameRule1"); }
Sequence GameRule::waitGameRule2() { return ClickThenLoad("GameRule2"); }
Sequence GameRule::waitGameRule3() { return ClickThenLoad("GameRule3"); }
Sequence GameRule::waitGameRule4() { return ClickThenLoad("GameRule4"); }
Sequence GameRule::ActionPlay() { return ClickThenLoad("levelScenes"); }
Sequence GameRule::waitStartScreen() { return ClickThenLoad("StartScreen"); }
