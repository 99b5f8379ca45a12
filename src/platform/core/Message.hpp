#pragma once
// Operations called by name: messages (damage, animation events) and UI button bindings.
// Names are interned once into ids so delivery never compares strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The one argument a message carries (none, a whole number, a number or a text).
using MessageArg = std::variant<std::monostate, int, float, std::string>;

struct OperationId {
    uint32_t value = 0;
    bool operator==(const OperationId&) const = default;
};

// The id of an operation name; the same name always gives the same id.
OperationId InternOperation(std::string_view name);
// The name behind an id (for logs).
const std::string& OperationName(OperationId id);

// Reads an argument as each kind a parameter may have; a missing or unreadable value gives 0 / "".
int ArgAsInt(const MessageArg& a);
float ArgAsFloat(const MessageArg& a);
bool ArgAsBool(const MessageArg& a);
std::string ArgAsString(const MessageArg& a);
