/*
 * Installs a callback that answers each volume query from the current settings, every group but
 * music sharing effectsVolume.
 */
#include "frontend/SettingsVolumes.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "save/SettingsFile.hpp"

void SettingsVolumes::Connect() {
    AudioSystem::SetGroupVolumes([](AudioGroup group) {
        const PlayerSettings& s = SettingsFile::Current();
        return group == AudioGroup::Music ? s.musicVolume : s.effectsVolume;
    });
}
