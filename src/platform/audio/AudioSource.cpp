/*
 * Plays a main clip, optional layers in step with it, and overlapping one-shots, all through the
 * AudioSystem service. The source keeps only voice ids: Play replaces the main and layer voices,
 * PlayOneShot adds to its own list, and the Halt methods stop and forget them. OnEnable registers
 * the source with the system, and OnDisable silences and removes it.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Resources.hpp"
#include "platform/core/Engine.hpp"

// Null when no audio system is running, so callers test it each time.
AudioSystem* AudioSource::System() const { return Engine::Service<AudioSystem>(); }

void AudioSource::Play() {
    AudioSystem* sys = System();
    if (!sys) return;
    // Loads again only when `clip` names something other than the loaded sound; a clip given
    // through SetClip is reused.
    if (!loaded_ || loaded_->name() != clip) loaded_ = clip.empty() ? nullptr : Resources::LoadAudioClip(clip);
    // Happens even if the new clip fails to load, so the old sound ends either way. One-shots play
    // on.
    HaltMain();
    if (!loaded_) return;
    if (layers.empty()) {
        main_ = sys->Start(*this, *loaded_, volume, loop, false);
        return;
    }
    // Owns the layers while `clips` holds plain pointers to them, at least until StartInStep
    // returns.
    std::vector<std::shared_ptr<AudioClip>> loadedLayers;
    std::vector<const AudioClip*> clips{loaded_.get()};
    for (const std::string& name : layers)
        if (auto layer = Resources::LoadAudioClip(name)) {
            clips.push_back(layer.get());
            loadedLayers.push_back(std::move(layer));
        }
    std::vector<VoiceId> voices = sys->StartInStep(*this, clips, volume, loop);
    // The main clip went in first, so its voice comes back first and the rest are layers.
    main_ = voices.front();
    layerVoices_.assign(voices.begin() + 1, voices.end());
}

void AudioSource::SetClip(const std::shared_ptr<AudioClip>& c) {
    loaded_ = c;
    clip = c ? c->name() : std::string();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* sys = System();
    if (!sys || !oneShot) return;
    // Drops finished voices, or the list would grow with every shot.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !sys->IsPlaying(s.voice); });
    if (VoiceId v = sys->Start(*this, *oneShot, volume * volumeScale, false, true)) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    AudioSystem* sys = System();
    if (!sys) return;
    sys->Record(AudioEvent{0, "stop", clip, ObjectPath(gameObject()), volume, loop});
    HaltAll();
}

void AudioSource::HaltMain() {
    if (AudioSystem* sys = System()) {
        if (main_) sys->Halt(main_);
        for (VoiceId v : layerVoices_) sys->Halt(v);
    }
    // Cleared even without a system, so no stale id is left behind.
    main_ = 0;
    layerVoices_.clear();
}

void AudioSource::HaltAll() {
    HaltMain();
    if (AudioSystem* sys = System())
        for (const OneShot& s : oneShots_) sys->Halt(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = System();
    if (!sys) return false;
    return sys->IsPlaying(main_) ||
           std::any_of(layerVoices_.begin(), layerVoices_.end(), [&](VoiceId v) { return sys->IsPlaying(v); }) ||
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
    // Without a change there is no event and no call to the voices.
    if (effective == appliedVolume_) return;
    appliedVolume_ = effective;
    sys->Record(AudioEvent{0, "volume", clip, ObjectPath(gameObject()), effective, loop});
    if (main_) sys->SetVoiceVolume(main_, effective);
    for (VoiceId v : layerVoices_) sys->SetVoiceVolume(v, effective);
    // A one-shot keeps its own scale: volume 0.5 with scale 0.5 passes 0.25 to Scaled.
    for (const OneShot& s : oneShots_) sys->SetVoiceVolume(s.voice, sys->Scaled(*this, volume * s.scale));
}

// Swaps old voice ids for new ones. A voice missing from the map becomes 0, meaning nothing plays,
// and one-shots that end up so are dropped.
void AudioSource::MoveVoices(const std::unordered_map<VoiceId, VoiceId>& moved) {
    auto now = [&](VoiceId voice) {
        const auto it = moved.find(voice);
        return it == moved.end() ? VoiceId{0} : it->second;
    };
    main_ = now(main_);
    for (VoiceId& v : layerVoices_) v = now(v);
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

// Stop also records an event, so it is used only when something is still playing; otherwise
// HaltAll just clears the ids.
void AudioSource::OnDisable() {
    // A source switched off or destroyed falls silent.
    if (isPlaying()) Stop();
    else HaltAll();
    if (AudioSystem* sys = System(); sys && registered_) sys->Remove(*this);
    registered_ = false;
}
