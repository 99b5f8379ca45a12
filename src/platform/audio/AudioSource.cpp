#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Resources.hpp"
#include "platform/core/Engine.hpp"

AudioSystem* AudioSource::System() const { return Engine::Service<AudioSystem>(); }

void AudioSource::Play() {
    AudioSystem* sys = System();
    if (!sys) return;
    if (!loaded_ || loaded_->name() != clip) loaded_ = clip.empty() ? nullptr : Resources::LoadAudioClip(clip);
    if (main_) sys->Halt(main_);
    main_ = loaded_ ? sys->Start(*this, *loaded_, volume, loop, false) : 0;
}

void AudioSource::SetClip(const std::shared_ptr<AudioClip>& c) {
    loaded_ = c;
    clip = c ? c->name() : std::string();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* sys = System();
    if (!sys || !oneShot) return;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !sys->IsPlaying(s.voice); });
    if (VoiceId v = sys->Start(*this, *oneShot, volume * volumeScale, false, true)) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    AudioSystem* sys = System();
    if (!sys) return;
    sys->Record(AudioEvent{0, "stop", clip, ObjectPath(gameObject()), volume, loop});
    HaltAll();
}

void AudioSource::HaltAll() {
    if (AudioSystem* sys = System()) {
        if (main_) sys->Halt(main_);
        for (const OneShot& s : oneShots_) sys->Halt(s.voice);
    }
    main_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = System();
    if (!sys) return false;
    return sys->IsPlaying(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return sys->IsPlaying(s.voice); });
}

float AudioSource::effectiveVolume() const {
    AudioSystem* sys = System();
    return sys ? sys->Scaled(*this, volume) : volume;
}

void AudioSource::ApplyVolume() {
    AudioSystem* sys = System();
    if (!sys) return;
    const float effective = sys->Scaled(*this, volume);
    if (effective == appliedVolume_) return;
    appliedVolume_ = effective;
    sys->Record(AudioEvent{0, "volume", clip, ObjectPath(gameObject()), effective, loop});
    if (main_) sys->SetVoiceVolume(main_, effective);
    for (const OneShot& s : oneShots_) sys->SetVoiceVolume(s.voice, sys->Scaled(*this, volume * s.scale));
}

void AudioSource::MoveVoices(const std::unordered_map<VoiceId, VoiceId>& moved) {
    auto now = [&](VoiceId voice) {
        const auto it = moved.find(voice);
        return it == moved.end() ? VoiceId{0} : it->second;
    };
    main_ = now(main_);
    for (OneShot& s : oneShots_) s.voice = now(s.voice);
    std::erase_if(oneShots_, [](const OneShot& s) { return s.voice == 0; });
}

void AudioSource::OnEnable() {
    appliedVolume_ = effectiveVolume();  // only later changes are news
    if (AudioSystem* sys = System()) {
        sys->Add(*this);
        registered_ = true;
    }
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    // A source switched off or destroyed falls silent.
    if (isPlaying()) Stop();
    else HaltAll();
    if (AudioSystem* sys = System(); sys && registered_) sys->Remove(*this);
    registered_ = false;
}
