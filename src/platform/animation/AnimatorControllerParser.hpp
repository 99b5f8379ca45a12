#pragma once
// Reads an animator controller's JSON into an AnimatorController, refusing the first bad entry
// with one error that names the file and the entry ("states[2] 'attack1': ...").
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimatorController.hpp"

class AnimatorControllerParser {
public:
    AnimatorControllerParser(AnimatorController& out, std::string file) : c_(out), file_(std::move(file)) {}
    // True when the whole controller was read; otherwise error() says what is wrong.
    bool Parse(const nlohmann::json& j);
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& entry, const std::string& message);
    bool OnlyKeys(const nlohmann::json& j, const std::string& entry, std::initializer_list<const char*> keys);
    bool ReadParameters(const nlohmann::json& list);
    bool ReadClips(const nlohmann::json& map);
    bool ReadStates(const nlohmann::json& list);
    bool ReadEvents(const nlohmann::json& list, AnimatorState& state, const std::string& entry);
    bool ReadTransitions(const nlohmann::json& list);
    bool ReadCondition(const nlohmann::json& j, AnimatorCondition& out, const std::string& entry);

    AnimatorController& c_;
    std::string file_;
    std::string error_;
};
