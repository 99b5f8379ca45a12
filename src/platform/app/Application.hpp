#pragma once
// Application services: the running platform, the game's folders, files, the package, the
// network, URLs and quitting. Every file the game touches goes through here, so a browser or a
// phone build can swap what lies behind.
#include <optional>
#include <string>

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGL };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // The platform the game runs on (a test may pretend to be a phone).
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);

    // Per-user folder for saves and the log: $XDG_DATA_HOME/quillmarsh, else ~/.local/share/quillmarsh.
    static std::string persistentDataPath();
    // The game's own data folder (on a desktop a per-user folder the player can write).
    static std::string dataPath();
    // Points both folders at `dir` (the --data-dir option, tests).
    static void SetDataDirectory(const std::string& dir);
    // The read-only assets folder (scenes, prefabs, sounds, fonts); QM_ASSET_DIR overrides it.
    static std::string assetsPath();
    static void SetAssetsPath(const std::string& dir);
    // The application package as a URL: "file://<assets>" on a desktop, a jar:file:// zip on a phone.
    static std::string streamingAssetsUrl();
    static void SetPackageArchive(const std::string& zipPath);

    // A resource name that stays inside its assets folder: letters, digits, '_', '-' and spaces.
    // Names come from scene files and the command line, so nothing else is let through.
    static bool IsPlainAssetName(const std::string& name);

    static bool FileExists(const std::string& path);
    // Creates (or truncates) and writes a whole file, making its folder; false on failure.
    static bool WriteAllBytes(const std::string& path, const std::string& bytes);
    static std::optional<std::string> ReadAllBytes(const std::string& path);
    // Reads a file out of the package: "file:///abs/path" or "jar:file://<zip>!/<entry>".
    // Returns nothing (and says why in `error`) when it cannot be read.
    static std::optional<std::string> ReadUrl(const std::string& url, std::string& error);

    // Local network when a non-loopback interface is up; a setting can force an answer.
    static NetworkReachability internetReachability();
    static void ForceReachability(std::optional<NetworkReachability> r);

    // Opens a web or store address in the browser (never through a shell). Returns success.
    // A headless run only records the address: it starts no program, whatever the environment.
    static bool OpenURL(const std::string& url);
    // Marks this process as a headless run (the headless driver and tests set it).
    static void SetHeadless(bool on);
    static bool headless();
    // The last address handed to OpenURL (the state dump and tests read it).
    static const std::string& lastOpenedUrl();

    // Asks the game to end after this frame.
    static void Quit();
    static bool quitRequested();
    static void ResetQuit();

    // Removes the game's own cache entries and leaves everything else in the folder alone; true
    // when none of the game's entries is left.
    static bool ClearCache();
    // The folder only the game writes, <persistent data>/quillmarsh-cache; the game's entries in
    // it are files named "<key>.qmcache".
    static std::string cachePath();
};
