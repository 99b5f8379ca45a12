#pragma once
// The player's settings on disk and in play: a small JSON file "settings.json" in the persistent
// folder (never in the save database), read once and written whole on every change. A missing file
// means defaults (a first run); a damaged one means defaults with one log line. The next change
// writes a sound file again. A number outside its range keeps its default, with one log line.
// Components read SettingsFile::Current() and subscribe to hear of changes:
//     listener_ = SettingsFile::Subscribe([this](const PlayerSettings& s) { Apply(s); });
//     ...  SettingsFile::Unsubscribe(listener_);   // in OnDisable
#include <functional>
#include <map>
#include <string>

#include "save/PlayerSettings.hpp"

class SettingsFile {
public:
    using Listener = std::function<void(const PlayerSettings&)>;

    // "<persistent data>/settings.json".
    static std::string Path();
    // The settings in the file at `path`, clamped; defaults when it is missing, and with one log line
    // when it is damaged.
    static PlayerSettings Load(const std::string& path);
    // The settings in `text`, read as Load reads the file `file`.
    static PlayerSettings FromText(const std::string& text, const std::string& file);
    // Writes `settings` to `path` through a temporary file of its own name in the same folder,
    // flushed to disk before the rename and the folder after it, so a failed write or a crash
    // leaves the old file whole. A link at `path` is refused. False (and one log line) on failure.
    static bool Save(const std::string& path, const PlayerSettings& settings);

    // The settings in play, read from Path() on first use and again when the data folder changes.
    static const PlayerSettings& Current();
    // Makes `settings` (clamped) the ones in play, writes the file and tells every listener.
    static void Apply(const PlayerSettings& settings);
    // Edits the settings in play, then as Apply: SettingsFile::Change([](PlayerSettings& s) { s.leftHanded = true; });
    static void Change(const std::function<void(PlayerSettings&)>& edit);
    // Back to the defaults (keeping nothing, moved controls included), then as Apply.
    static void Reset();
    // Makes `settings` (clamped) the ones in play and tells every listener, without writing: a
    // slider being dragged. Commit writes them.
    static void Preview(const PlayerSettings& settings);
    // Writes the settings in play if a Preview left them unwritten.
    static void Commit();

    // Calls `listener` after every change; returns the id to unsubscribe with.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Forgets the settings in play so the next Current() reads the file again.
    static void Forget();

private:
    static inline PlayerSettings current_;
    static inline std::string loadedFrom_;  // the path current_ came from; empty before the first read
    static inline bool unwritten_ = false;  // a Preview not yet written
    static inline std::map<int, Listener> listeners_;
    static inline int nextListener_ = 1;
};
