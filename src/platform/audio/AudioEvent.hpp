#pragma once
// One thing the audio did, as the state dump and tests read it.
#include <string>

struct AudioEvent {
    double time = 0;     // game seconds (Time::time()) when it happened
    std::string action;  // "play", "oneshot", "stop", "volume", "pause", "resume"
    std::string clip;    // the clip played, or the source's main clip (stop, volume); "" for pause and resume
    std::string source;  // the audio source's object path ("" for pause and resume)
    float volume = 0;    // the volume it plays at (play, oneshot) or the new volume (volume)
    bool loop = false;
};
