#include "platform/app/Application.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/PackageArchive.hpp"
#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace {
struct AppState {
#ifdef __EMSCRIPTEN__
    RuntimePlatform platform = RuntimePlatform::WebGL;
#else
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
#endif
    std::string dataDir;  // empty: the per-user default
    std::string assetsDir;
    std::string packageArchive;
    std::optional<NetworkReachability> forcedReach;
    std::string lastUrl;
    bool headless = false;
    bool quit = false;
};
// Built on first use, so it is ready even when called during the start-up of other static objects.
AppState& State() {
    static AppState s;
    return s;
}

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory, so it depends on where the game was started.
std::string DefaultUserFolder() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's persistent storage here before the game starts.
    return "/persistent";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quillmarsh";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quillmarsh";
    return "./quillmarsh-data";
#endif
}

std::string ExecutableFolder() {
#ifdef __EMSCRIPTEN__
    return "";  // the page's packed data file unpacks to /assets
#else
    std::error_code ec;
    // On Linux this link names the running program, so the assets are found whatever the working
    // directory is. If it cannot be read, the working directory is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
#endif
}
}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform p) { State().platform = p; }

std::string Application::persistentDataPath() {
    return State().dataDir.empty() ? DefaultUserFolder() : State().dataDir;
}

std::string Application::dataPath() {
    // The game's own data lives beside the saves, in a folder the player can write.
    return State().dataDir.empty() ? DefaultUserFolder() + "/data" : State().dataDir + "/data";
}

void Application::SetDataDirectory(const std::string& dir) { State().dataDir = dir; }

std::string Application::assetsPath() {
    if (!State().assetsDir.empty()) return State().assetsDir;
    if (const char* env = std::getenv("QM_ASSET_DIR"); env && *env) return env;
    const std::string beside = ExecutableFolder() + "/assets";
#ifdef QM_INSTALLED_ASSETS
    // An installed game keeps its assets with the shared data, not beside the binary.
    if (std::error_code ec; !fs::is_directory(beside, ec))
        return (fs::path(ExecutableFolder()) / QM_INSTALLED_ASSETS).lexically_normal().string();
#endif
    return beside;
}

void Application::SetAssetsPath(const std::string& dir) { State().assetsDir = dir; }

// Both forms are ones ReadUrl accepts once a file name is appended: an entry inside the package
// archive if one is set, otherwise a plain file.
std::string Application::streamingAssetsUrl() {
    if (!State().packageArchive.empty()) return "jar:file://" + State().packageArchive + "!/assets";
    return "file://" + assetsPath();
}

void Application::SetPackageArchive(const std::string& zipPath) { State().packageArchive = zipPath; }

bool Application::IsPlainAssetName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    // Neither a dot nor a slash is in the allowed set, so a name can't lead to another folder, and
    // one with an extension, such as "map.json", is refused. The cast is needed because isalnum is
    // undefined for negative char values.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
    });
}

bool Application::FileExists(const std::string& path) {
    // Passing an error code makes a path that can't be examined count as missing instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Application::WriteAllBytes(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    const fs::path p(path);
    // The error code is not looked at: if the folder could not be made, opening the file below
    // fails and reports it. A bare file name has no parent and skips this.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches a write that fails only then,
    // as on a full disk.
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::string> Application::ReadAllBytes(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Straight into a string of the file's size: no growing buffer and no copy of it at the end
    // (the level music is the largest file a start reads).
    const uintmax_t size = fs::file_size(path, ec);
    std::string bytes(ec ? 0 : static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    // A file that grew meanwhile: the rest follows.
    if (in.peek() != std::ifstream::traits_type::eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += rest.str();
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Application::ReadUrl(const std::string& url, std::string& error) {
    constexpr std::string_view kFile = "file://";
    constexpr std::string_view kJar = "jar:file://";
    // rfind with position 0 tests only the start of the address.
    if (url.rfind(kJar, 0) == 0) {
        const size_t bang = url.find("!/");
        if (bang == std::string::npos) {
            error = "The package address has no entry: " + url;
            return std::nullopt;
        }
        const std::string archive = url.substr(kJar.size(), bang - kJar.size());
        return PackageArchive::ReadEntry(archive, url.substr(bang + 2), error);
    }
    if (url.rfind(kFile, 0) == 0) {
        const std::string path = url.substr(kFile.size());
        auto bytes = ReadAllBytes(path);
        if (!bytes) error = "Cannot read " + path;
        return bytes;
    }
    error = "Unsupported address: " + url;
    return std::nullopt;
}

NetworkReachability Application::internetReachability() {
    // The forced value comes first, then QM_NETWORK; any other word in that variable falls through
    // to the real check.
    if (State().forcedReach) return *State().forcedReach;
    if (const char* env = std::getenv("QM_NETWORK"); env && *env) {
        const std::string v = env;
        if (v == "none") return NetworkReachability::NotReachable;
        if (v == "mobile") return NetworkReachability::ReachableViaCarrierDataNetwork;
        if (v == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
#ifdef __EMSCRIPTEN__
    // A browser only says whether it is online at all.
    return EM_ASM_INT(return navigator.onLine ? 1 : 0) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                       : NetworkReachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // Loopback is left out because it is up even on a machine with no network. An interface
        // that is up and running is taken as reachable; no outside host is contacted, and a mobile
        // link is not told apart from a local one.
        if (running && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

void Application::ForceReachability(std::optional<NetworkReachability> r) { State().forcedReach = r; }

bool Application::OpenURL(const std::string& url) {
    // Recorded before the headless check, so lastOpenedUrl() also reports addresses that no
    // browser was started for.
    State().lastUrl = url;
    Log::Writef("Opening {}", url);
    // Headless runs never start a browser; QM_NO_BROWSER keeps a windowed test from starting one too.
    if (State().headless || std::getenv("QM_NO_BROWSER")) return true;
#ifdef __EMSCRIPTEN__
    // In a new tab, which gets no handle back on the game's page. A browser opens no market://
    // address (only a phone's store app does): the store's web page for the same app is opened.
    constexpr std::string_view kMarket = "market://details?";
    // Only the part after the question mark is carried over, so "id=abc" stays the same on the web
    // page.
    const std::string page =
        url.rfind(kMarket, 0) == 0 ? "https://play.google.com/store/apps/details?" + url.substr(kMarket.size()) : url;
    // With "noopener" window.open returns null even when it succeeds, so there is no result to
    // pass on.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, page.c_str());
    return true;
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}

void Application::SetHeadless(bool on) { State().headless = on; }
bool Application::headless() { return State().headless; }

const std::string& Application::lastOpenedUrl() { return State().lastUrl; }

// Only raises a flag; whoever runs the main loop has to ask quitRequested() and stop.
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetQuit() { State().quit = false; }

std::string Application::cachePath() { return persistentDataPath() + "/quillmarsh-cache"; }

// Removes the .qmcache files directly inside the cache folder and leaves subfolders and other
// files alone. A missing folder counts as cleared.
bool Application::ClearCache() {
    std::error_code ec;
    const fs::path dir(cachePath());
    // A link in the folder's place could lead anywhere: only a real folder is the game's.
    if (!fs::is_directory(fs::symlink_status(dir, ec))) return true;
    bool cleared = true;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".qmcache") continue;
        // The status is that of the entry itself, so a link is seen as a link, and remove then
        // deletes the link and not its target.
        const fs::file_status status = entry.symlink_status(ec);
        if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
        // Each removal has its own error, so one file that can't be deleted makes the result false
        // but does not stop the rest.
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        cleared = cleared && !removeError;
    }
    return cleared;
}
