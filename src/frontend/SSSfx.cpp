#include "frontend/SSSfx.hpp"

#include "platform/audio/Resources.hpp"

void SSSfx::Start() { SSBtn = Resources::LoadAudioClip("SSbtn"); }

void SSSfx::PlaySound(const std::string& Clip) {
    if (Clip == "SSbtn") AudioSound->PlayOneShot(SSBtn, 1.0f);
}
