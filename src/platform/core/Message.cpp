/*
 * Gives each operation name a small number and converts message arguments to the kind a receiver
 * wants. The map finds the id for a name and the list finds the name for an id; both grow together
 * and nothing is removed, so an id holds for the whole run.
 */
#include "platform/core/Message.hpp"

#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace {
struct Interner {
    std::unordered_map<std::string, uint32_t> ids;
    // A deque, because OperationName hands out references and appending to a deque leaves them
    // valid.
    std::deque<std::string> names{""};  // id 0 is "no operation"
};
Interner& Names() {
    static Interner i;
    return i;
}
}  // namespace

OperationId InternOperation(std::string_view name) {
    auto& in = Names();
    auto it = in.ids.find(std::string(name));
    if (it != in.ids.end()) return {it->second};
    // The id is the index the name is about to take, so it must be read before the append; the
    // first name gets 1.
    const auto id = static_cast<uint32_t>(in.names.size());
    in.names.emplace_back(name);
    in.ids.emplace(std::string(name), id);
    return {id};
}

const std::string& OperationName(OperationId id) {
    auto& in = Names();
    return id.value < in.names.size() ? in.names[id.value] : in.names[0];
}

int ArgAsInt(const MessageArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // The cast drops the fraction: 2.9 gives 2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    // atoi reads the leading number, so "12px" gives 12 and text without one gives 0.
    if (auto* s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
    return 0;
}

float ArgAsFloat(const MessageArg& a) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
    return 0.0f;
}

bool ArgAsBool(const MessageArg& a) {
    // Exact match only: "True" and "2" read as false.
    if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
    return ArgAsInt(a) != 0;
}

std::string ArgAsString(const MessageArg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
