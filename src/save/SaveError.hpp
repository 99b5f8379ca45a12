#pragma once
// A failed save-database access; what() is the plain message that goes to the log or the error panel.
#include <stdexcept>
#include <string>

class SaveError : public std::runtime_error {
public:
    // Carries the failure's message as the player or the log should read it.
    explicit SaveError(const std::string& message) : std::runtime_error(message) {}
};
