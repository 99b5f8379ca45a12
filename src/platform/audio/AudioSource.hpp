#pragma once
// A sound emitter on a scene object: one main clip (Play, optionally looping) plus any number of
// overlapping one-shots. Stop ends them all; so does switching the object off.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Reflect.hpp"

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    std::string clip;        // resource name of the main clip ("LevelMusic")
    float volume = 1;        // 0..1; a change reaches playing sounds within the frame
    bool loop = false;       // the main clip starts again at its end
    bool playOnAwake = true; // the main clip starts whenever the source becomes active
    bool music = false;      // plays at the player's music volume (else at the effects volume)
    // Resource names of loops that play along with the main clip: they start on its sample, at its
    // volume, and stop with it (loops of different lengths make music that seldom repeats).
    std::vector<std::string> layers;

    // Starts the main clip from its beginning (a missing clip plays nothing).
    void Play();
    // Ends the main clip and every one-shot of this source.
    void Stop();
    // Plays a clip once at volume × volumeScale over whatever this source plays; nullptr plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The main clip or a one-shot is still sounding.
    bool isPlaying() const;
    // Sets the main clip from a loaded one (and `clip` to its name).
    void SetClip(const std::shared_ptr<AudioClip>& c);

    // Brings playing voices to a changed `volume` or group volume (the AudioSystem's frame pass).
    void ApplyVolume();
    // The voices now play under new ids (the sound device took them over); one not in `moved`
    // has ended.
    void MoveVoices(const std::unordered_map<VoiceId, VoiceId>& moved);
    // What the main clip plays at: `volume` times the player's volume for its group.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    QM_COMPONENT(AudioSource, fields(clip, volume, loop, playOnAwake, music, layers), ops(Play, Stop))

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioSystem* System() const;
    void HaltAll();
    // Ends the main clip and its layers, leaving the one-shots.
    void HaltMain();

    std::shared_ptr<AudioClip> loaded_;  // the clip named by `clip`, once looked up
    VoiceId main_ = 0;
    std::vector<VoiceId> layerVoices_;
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = -1;  // the effective volume the voices play at; -1 before any
    bool registered_ = false;
};
