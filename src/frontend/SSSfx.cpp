/*
 * Plays the click from a clip shared through a static, and chains it into a delayed scene change
 * for other screens.
 */
#include "frontend/SSSfx.hpp"

#include "platform/audio/Resources.hpp"
#include "platform/core/Engine.hpp"

void SSSfx::Start() { SSBtn = Resources::LoadAudioClip("SSbtn"); }

void SSSfx::PlaySound(const std::string& Clip) {
    if (Clip == "SSbtn") AudioSound->PlayOneShot(SSBtn, 1.0f);
}

// The scene name is taken by value because a caller's temporary string would be gone when the wait
// ends.
Sequence SSSfx::ClickThenLoad(Ref<GameObject> sfx, std::string scene) {
    sfx->GetComponent<SSSfx>()->PlaySound("SSbtn");
    co_await Wait{0.2f};
    SceneManager::LoadScene(scene);
}
