/*
 * Turns the command line into a RunOptions, or into one line saying what is wrong. ParseOptions
 * walks the arguments once, left to right, and passes numeric values to small strict parsers that
 * accept a text only when all of it fits. Rules between options are checked after the walk, so
 * their order on the command line does not matter. Given twice, an option keeps its last value.
 */
#include "platform/runtime/Options.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.hpp"

namespace {
// Also written out as 86400 in the usage text and the --seconds error, so change all three
// together.
constexpr double kLongestRun = 86400;  // a day

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number and nothing around it: an optional sign, digits with an optional
// fraction, an optional exponent. No blanks, no hexadecimal, no "nan" or "inf".
bool IsDecimal(std::string_view s) {
    // `i` is the read position and `digits` counts digits on both sides of the point together, so
    // "5." and ".5" pass while "." and "-" fail. For "-1.5e3" the sign, "1", ".", "5", "e" and "3"
    // move `i` to 6, the full length.
    size_t i = 0, digits = 0;
    auto skipDigits = [&] {
        size_t n = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) ++n;
        return n;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    digits += skipDigits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs a digit after it: "1e" and "1e+" are refused here.
        if (skipDigits() == 0) return false;
    }
    // Anything left over, such as the "s" in "10s", makes the whole text invalid.
    return i == s.size();
}

// A finite decimal number within [lo, hi].
bool ParseDecimal(std::string_view s, double lo, double hi, float& out) {
    if (!IsDecimal(s)) return false;
    // from_chars for floats is missing from older C++ libraries; strtod reads what IsDecimal let through.
    const std::string copy(s);
    // The copy gives strtod the terminating null that a string_view does not promise. A number too
    // large for a double, such as "1e999", comes back as infinity and is refused by the isfinite
    // test below.
    const double v = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

// Accepts a whole number only if from_chars used up the entire text. It takes no leading blank or
// plus sign, and a minus only for signed types, so "-1" fails for the unsigned seed and
// "4294967296" fails as out of range. `out` may change even on false: "12x" stores 12 and then
// fails, so callers must drop it.
template <typename T>
bool ParseWhole(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// "L,T,R,B": four whole numbers of pixels, 0 to 8192 each, and nothing else.
bool ParseInsets(std::string_view s, SafeInsets& out) {
    // The order of these pointers is the order of the numbers on the command line.
    int* edges[] = {&out.left, &out.top, &out.right, &out.bottom};
    for (size_t i = 0; i < 4; ++i) {
        const size_t comma = s.find(',');
        // The first three rounds need a comma still ahead and the last must have none. "10,0,10"
        // fails in the third round, where only "10" is left; "1,2,3,4,5" fails in the fourth,
        // where "4,5" still has one.
        if ((i < 3) != (comma != std::string_view::npos)) return false;  // exactly three commas
        if (!ParseWhole(s.substr(0, comma), *edges[i]) || *edges[i] < 0 || *edges[i] > 8192) return false;
        s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
    }
    return true;
}
}  // namespace

std::string UsageText() {
    // Defaults and limits here are plain text, repeated from RunOptions and the checks in
    // ParseOptions; a change there needs one here too.
    return "Usage: quillmarsh [options]\n"
           "  --headless           run without a window (scripted input, fixed 60 Hz frames)\n"
           "  --scene NAME         scene to start in (default StartScreen)\n"
           "  --seed N             seed of the game's random source (default 1)\n"
           "  --input FILE         timeline of scripted touches, clicks, axes and keys (JSON)\n"
           "  --control            a headless run driven by one JSON command a line on standard input\n"
           "                       (steps, events, dumps, screenshots), one JSON answer a line on standard output\n"
           "  --record FILE        with --control: write the run's events as a timeline when it ends\n"
           "  --seconds S          length of a headless run in seconds, 0 to 86400 (default 10)\n"
           "  --data-dir DIR       keep saves, logs and game data in DIR (a folder the game can write)\n"
           "  --dump FILE          write the scene state as JSON when the run ends\n"
           "  --screenshot FILE    write a PNG of the last frame when the run ends\n"
           "  --size WxH           window or offscreen size in pixels (default: a window of 1560x720 or the\n"
           "                       largest phone shape that fits the desktop; headless 1280x720)\n"
           "  --fullscreen         start in fullscreen\n"
           "  --safe-area L,T,R,B  keep L, T, R and B pixels clear at the left, top, right and bottom edges,\n"
           "                       as a phone's notch or rounded corners do (controls and labels stay inside)\n"
           "  --help               show this text\n";
}

// The first wrong argument ends the parse, and the options read so far are discarded. --help only
// sets a flag, so a bad argument after it is still reported.
std::optional<RunOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Moves `i` onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, even when it starts with dashes.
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
        else if (a == "--control") o.control = o.headless = true;
        else if (a == "--record") { if (!value(o.record)) return std::nullopt; }
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--input") { if (!value(o.input)) return std::nullopt; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--dump") { if (!value(o.dump)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseWhole(v, o.seed)) {
                error = fmt::format("--seed expects a whole number 0 to 4294967295, got '{}'", Log::Quote(v));
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseDecimal(v, 0, kLongestRun, o.seconds)) {
                error = fmt::format("--seconds expects a number of seconds from 0 to 86400, got '{}'", Log::Quote(v));
                return std::nullopt;
            }
            o.secondsGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            // The npos test must come first, as x + 1 would otherwise wrap to 0. "1280x720" splits
            // at 4 into "1280" and "720"; in "1280x720x2" the second part is "720x2", which
            // ParseWhole refuses.
            if (x == std::string::npos || !ParseWhole(std::string_view(v).substr(0, x), o.width) ||
                !ParseWhole(std::string_view(v).substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = fmt::format("--size expects WIDTHxHEIGHT, 64 to 8192 each, got '{}'", Log::Quote(v));
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            SafeInsets insets;
            if (!ParseInsets(v, insets)) {
                error = fmt::format("--safe-area expects LEFT,TOP,RIGHT,BOTTOM in pixels, 0 to 8192 each, got '{}'",
                                    Log::Quote(v));
                return std::nullopt;
            }
            // Set only after all four edges were read, so a half-filled SafeInsets never reaches
            // the options.
            o.safeArea = insets;
        } else {
            error = fmt::format("unknown option '{}' (see --help)", Log::Quote(a));
            return std::nullopt;
        }
    }
    // A driven run lasts as long as its commands step it and takes its pictures when told.
    if (o.control && (o.secondsGiven || !o.screenshot.empty())) {
        error = "--control runs as its commands say: it takes no --seconds or --screenshot";
        return std::nullopt;
    }
    // By now --control has been seen wherever it stood, so "--record FILE --control" passes as
    // well.
    if (!o.control && !o.record.empty()) {
        error = "--record needs --control (a plain headless run's timeline is its --input)";
        return std::nullopt;
    }
    return o;
}
