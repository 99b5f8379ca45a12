#pragma once
// Axes along which a body may not move or about which it may not turn, as bit flags.
#include <cstdint>
#include <string>

#include "platform/core/FieldCodec.hpp"

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 2 | 4 | 8,
    FreezeRotation = 16 | 32 | 64,
    FreezeAll = 2 | 4 | 8 | 16 | 32 | 64,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// True when every flag of `flags` is set in `c`.
constexpr bool HasAll(RigidbodyConstraints c, RigidbodyConstraints flags) { return (c & flags) == flags; }

// The flag with this name ("FreezeRotation"...); false when there is none.
bool ConstraintFromName(const std::string& name, RigidbodyConstraints& out);

// In scene files: a number, a flag name, or a list of flag names.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string Read(const nlohmann::json& j, RigidbodyConstraints& v, RefResolver&, const char* f);
    static nlohmann::json Write(RigidbodyConstraints v) { return static_cast<uint32_t>(v); }
};
