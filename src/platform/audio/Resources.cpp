/*
 * Finds sound files by name and shares one AudioClip per name through a process-wide cache.
 */
#include "platform/audio/Resources.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/app/Application.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Log.hpp"

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& name) {
    // The stored pointer may be null for a name that failed before; it is returned without
    // touching the disk again.
    if (auto it = Clips().find(name); it != Clips().end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (Application::IsPlainAssetName(name)) {
        const std::string base = Application::assetsPath() + "/sounds/" + name;
        // The order decides when both files exist: the .wav wins.
        for (const char* ext : {".wav", ".ogg"}) {
            if (auto bytes = Application::ReadAllBytes(base + ext)) {
                clip = std::make_shared<AudioClip>(name, std::move(*bytes));
                break;
            }
        }
    }
    if (!clip) Log::Writef("Audio clip '{}' not found in {}/sounds", name, Application::assetsPath());
    // Names refused by the check above are stored as null too.
    Clips()[name] = clip;  // a missing clip is remembered too, so it is reported once
    return clip;
}

// Clips still held elsewhere live on through their shared pointers; the next load reads the file
// afresh.
void Resources::ClearAudioClipCache() { Clips().clear(); }
