/*
 * Looks up a key in settings/store.json and opens the address found, or logs the reason when there
 * is none.
 */
#include "frontend/StorePages.hpp"

#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/core/Log.hpp"

std::string StorePages::Address(const std::string& key, std::string& error) {
    const std::string file = Application::assetsPath() + "/settings/store.json";
    nlohmann::json pages;
    switch (JsonFile::Load(file, pages, error, JsonFile::kSettings)) {
        // Only this case words its own error; a refused file returns with what Load left in
        // `error`.
        case JsonFile::Read::NoFile: error = "Cannot read the store pages from " + file; return {};
        case JsonFile::Read::Refused: return {};
        case JsonFile::Read::Done: break;
    }
    // The order matters: get<std::string>() throws on a value that isn't a string.
    if (!pages.is_object() || !pages.contains(key) || !pages[key].is_string() || pages[key].get<std::string>().empty()) {
        error = "No store page '" + key + "' in " + file;
        return {};
    }
    return pages[key].get<std::string>();
}

void StorePages::Open(const std::string& key) {
    std::string error;
    const std::string url = Address(key, error);
    if (url.empty()) {
        Log::Write(error);
        return;
    }
    Application::OpenURL(url);
}
