#include "platform/runtime/Options.hpp"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace {
template <typename T>
bool ParseNumber(std::string_view s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats is missing from older C++ libraries; strtod is enough here.
        std::string copy(s);
        char* end = nullptr;
        out = static_cast<T>(std::strtod(copy.c_str(), &end));
        return !copy.empty() && end && *end == '\0';
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

std::string UsageText() {
    return "Usage: quillmarsh [options]\n"
           "  --headless           run without a window (scripted input, fixed 60 Hz frames)\n"
           "  --scene NAME         scene to start in (default StartScreen)\n"
           "  --seed N             seed of the game's random source (default 1)\n"
           "  --input FILE         timeline of scripted touches, clicks, axes and keys (JSON)\n"
           "  --seconds S          length of a headless run in seconds (default 10)\n"
           "  --data-dir DIR       keep saves, logs and game data in DIR\n"
           "  --dump FILE          write the scene state as JSON when the run ends\n"
           "  --screenshot FILE    write a PNG of the last frame when the run ends\n"
           "  --size WxH           window or offscreen size in pixels (default 1280x720)\n"
           "  --fullscreen         start in fullscreen\n"
           "  --help               show this text\n";
}

std::optional<RunOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= argc) {
                error = fmt::format("option {} needs a value", a);
                return false;
            }
            dst = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--input") { if (!value(o.input)) return std::nullopt; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--dump") { if (!value(o.dump)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) { error = fmt::format("--seed expects a whole number, got '{}'", v); return std::nullopt; }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seconds) || o.seconds < 0 || o.seconds > 86400) {
                error = fmt::format("--seconds expects a number of seconds, got '{}'", v);
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), o.width) ||
                !ParseNumber(std::string_view(v).substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = fmt::format("--size expects WIDTHxHEIGHT, got '{}'", v);
                return std::nullopt;
            }
        } else {
            error = fmt::format("unknown option '{}' (see --help)", a);
            return std::nullopt;
        }
    }
    return o;
}
