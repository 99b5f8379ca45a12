#pragma once
// Hands the player's music and effects volumes from the settings to the audio of every run.
class SettingsVolumes {
public:
    // From now on every audio system reads its group volumes from SettingsFile::Current().
    static void Connect();
};
