#include "platform/app/JsonFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"

namespace {
// Thrown out of the parser the moment a text nests too deep, before the deeper levels are built.
struct TooDeep {};

std::string TooLarge(const std::string& file, uintmax_t bytes, size_t limit) {
    return fmt::format("{}: refused, {} bytes is more than the {} KB such a file may hold", Log::Quote(file), bytes,
                       limit >> 10);
}
}  // namespace

bool JsonFile::Parse(const std::string& text, const std::string& file, nlohmann::json& out, std::string& error,
                     const JsonLimits& limits) {
    const std::string name = Log::Quote(file);
    if (text.size() > limits.maxBytes) {
        error = TooLarge(file, text.size(), limits.maxBytes);
        return false;
    }
    // The parser tells the depth of every object and array as it opens, the outermost at 0.
    const nlohmann::json::parser_callback_t depthGuard = [&limits](int depth, nlohmann::json::parse_event_t event,
                                                                   nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= limits.maxDepth) throw TooDeep{};
        return true;
    };
    try {
        out = nlohmann::json::parse(text, depthGuard, true, /*ignore_comments=*/true);
        return true;
    } catch (const TooDeep&) {
        error = fmt::format("{}: refused, nested deeper than {} levels", name, limits.maxDepth);
    } catch (const nlohmann::json::parse_error& e) {
        const size_t upTo = std::min<size_t>(e.byte, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        std::string what = e.what();
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        error = fmt::format("{}: line {}: not valid JSON: {}", name, line, Log::Quote(what));
    } catch (const nlohmann::json::exception& e) {
        // Numbers out of range and the like: valid syntax, but not a value we can hold.
        error = fmt::format("{}: not readable JSON: {}", name, Log::Quote(e.what()));
    }
    out = nullptr;
    return false;
}

JsonFile::Read JsonFile::Load(const std::string& path, nlohmann::json& out, std::string& error,
                              const JsonLimits& limits) {
    error.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Read::NoFile;
    // A file far too large is refused by its size alone, without reading it in.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > limits.maxBytes) {
        error = TooLarge(path, size, limits.maxBytes);
        return Read::Refused;
    }
    const std::optional<std::string> text = Application::ReadAllBytes(path);
    if (!text) return Read::NoFile;
    return Parse(*text, path, out, error, limits) ? Read::Done : Read::Refused;
}
