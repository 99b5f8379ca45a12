#pragma once
// Packaged resources loaded by name.
#include <memory>
#include <string>

class AudioClip;

class Resources {
public:
    // The sound "assets/sounds/<name>.wav" (or .ogg), cached by name. When there is none: one log
    // line (for the first request only) and nullptr, which plays nothing.
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& name);
    // Forgets every cached clip, found or missing (tests that change the sounds folder).
    static void ClearAudioClipCache();
};
