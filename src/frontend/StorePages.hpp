#pragma once
// The store-page addresses the front end opens (this game and the maker's two other games), read
// from assets/settings/store.json each time one is needed, so they change without a rebuild.
#include <string>

class StorePages {
public:
    // Opens the address stored under `key` ("thisGame", "toviGame", "brellGame") in the browser or
    // store; a missing or unreadable settings file, or a missing key, is one log line and no page.
    static void Open(const std::string& key);
    // The address stored under `key`, or "" with the reason in `error`.
    static std::string Address(const std::string& key, std::string& error);
};
