/*
 * Looks up a store address by key and opens it; the file is read anew on each call, and an empty
 * address means failure, with the reason in the error string.
 */
#include "frontend/StorePages.hpp"

#include <nlohmann/json.hpp>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"

std::string StorePages::Address(const std::string& key, std::string& error) {
    const std::string file = Application::assetsPath() + "/settings/store.json";
    const std::optional<std::string> text = Application::ReadAllBytes(file);
    if (!text) {
        error = "Cannot read the store pages from " + file;
        return {};
    }
    const nlohmann::json pages = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: false above makes malformed text a discarded value, which is no object,
    // and indexing a const object needs the key to exist.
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
