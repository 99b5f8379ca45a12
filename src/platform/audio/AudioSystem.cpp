/*
 * Sends sources' sounds to a single backend and keeps a bounded log of events. A start reads the
 * player's volumes, scales the source's own, logs the event and only then asks the backend for a
 * voice. Each frame advances the backend's clock, rereads the volumes and lets the sources reapply
 * theirs. The backend can change once, from recording to device, and the sources are then given
 * their new voice ids.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"
#include "platform/audio/SdlAudioBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"

namespace {
constexpr size_t kMaxEvents = 10000;  // the newest are kept, as the log does
float Clamp01f(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
}  // namespace

namespace {
std::unique_ptr<SdlAudioBackend> OpenSoundDevice() {
    std::string error;
    auto device = SdlAudioBackend::Open(error);
    if (!device) Log::Writef("No sound device ({}); sounds are only recorded", error);
    return device;
}
}  // namespace

AudioSystem::AudioSystem(AudioOutput output) : deviceToOpen_(output == AudioOutput::DeviceLater) {
    if (output == AudioOutput::Device) backend_ = OpenSoundDevice();
    // DeviceLater, Recording and a failed device all end up here, so backend_ is never null for
    // the unchecked calls below.
    if (!backend_) backend_ = std::make_unique<RecordingAudioBackend>();
}

void AudioSystem::OpenDevice() {
    if (!deviceToOpen_) return;
    // Cleared before the attempt, so a failed open is not retried. While the flag was set,
    // backend_ was still the recording one, which makes the cast below valid.
    deviceToOpen_ = false;
    std::unique_ptr<SdlAudioBackend> device = OpenSoundDevice();
    if (!device) return;
    // SetPaused passes on changes only, so a device opened during a pause has to be told here.
    device->SetPaused(paused_);
    // The device opens straight after the first frame, while the game stands still: a sound's
    // start is still where it should be, and the music keeps its first notes.
    // They start again together, so layered loops stay in step.
    const auto& voices = static_cast<const RecordingAudioBackend&>(*backend_).voices();
    std::vector<AudioBackend::Request> requests;
    for (const RecordingAudioBackend::Voice& v : voices) requests.push_back({&v.clip, v.volume, v.loop});
    // Ids come back in request order, 0 for a clip the device cannot decode. The requests point
    // into the recording backend's voices, so this and the map must be finished before backend_ is
    // replaced.
    const std::vector<VoiceId> started = device->StartInStep(requests);
    std::unordered_map<VoiceId, VoiceId> moved;
    for (size_t i = 0; i < voices.size(); ++i) moved[voices[i].id] = started[i];
    backend_ = std::move(device);
    for (AudioSource* s : sources_) s->MoveVoices(moved);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::ReadGroupVolumes() {
    if (!groupVolumes_) {
        music_ = effects_ = 1;
        return;
    }
    music_ = Clamp01f(groupVolumes_(AudioGroup::Music));
    effects_ = Clamp01f(groupVolumes_(AudioGroup::Effects));
}

float AudioSystem::Scaled(const AudioSource& source, float volume) const {
    // A volume of 1.5 with a group volume of 0.5 gives 1 × 0.5 = 0.5.
    return Clamp01f(volume) * GroupVolume(source.music ? AudioGroup::Music : AudioGroup::Effects);
}

VoiceId AudioSystem::Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot) {
    ReadGroupVolumes();  // a sound started on a scene's first frame already hears the settings
    const float v = Scaled(source, volume);
    Record(AudioEvent{0, oneShot ? "oneshot" : "play", clip.name(), ObjectPath(source.gameObject()), v, loop});
    return backend_->Start(clip, v, loop);
}

std::vector<VoiceId> AudioSystem::StartInStep(const AudioSource& source, const std::vector<const AudioClip*>& clips,
                                              float volume, bool loopMain) {
    ReadGroupVolumes();
    const float v = Scaled(source, volume);
    std::vector<AudioBackend::Request> requests;
    for (const AudioClip* clip : clips) {
        // requests is empty for the first clip alone, the main one: three clips with loopMain
        // false loop as false, true, true.
        const bool loop = requests.empty() ? loopMain : true;
        Record(AudioEvent{0, "play", clip->name(), ObjectPath(source.gameObject()), v, loop});
        requests.push_back({clip, v, loop});
    }
    return backend_->StartInStep(requests);
}

void AudioSystem::Record(AudioEvent e) {
    e.time = Time::time();
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin());
    events_.push_back(std::move(e));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
    Record(AudioEvent{0, paused ? "pause" : "resume", "", "", 0, false});
}

nlohmann::json AudioSystem::EventsJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const AudioEvent& e : events_)
        out.push_back({{"time", e.time}, {"action", e.action}, {"clip", e.clip}, {"source", e.source},
                       {"volume", e.volume}, {"loop", e.loop}});
    return out;
}

void AudioSystem::Add(AudioSource& s) {
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::Remove(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::Animate(float) {
    // Sound runs in real time: slow motion and the pause panel do not stretch it; focus loss does.
    backend_->Tick(Time::unscaledDeltaTime());
    ReadGroupVolumes();
    // The volumes are read first so a changed setting is heard this frame. ApplyVolume must not
    // add or remove sources, which could invalidate this loop.
    for (AudioSource* s : sources_) s->ApplyVolume();
}
