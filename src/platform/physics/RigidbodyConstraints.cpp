/*
 * Reads axis constraints from JSON. Names, single or in a list, are looked up in a table and
 * combined, while a number is taken as the bits themselves. Failure returns an error text and
 * leaves the target unchanged, because flags gather in a local that is stored last.
 */
#include "platform/physics/RigidbodyConstraints.hpp"

#include <array>
#include <utility>

// The match is exact, including case, and `out` is written only on success.
bool ConstraintFromName(const std::string& name, RigidbodyConstraints& out) {
    using RC = RigidbodyConstraints;
    static const std::array<std::pair<const char*, RC>, 10> kNames = {{
        {"None", RC::None}, {"FreezePositionX", RC::FreezePositionX}, {"FreezePositionY", RC::FreezePositionY},
        {"FreezePositionZ", RC::FreezePositionZ}, {"FreezeRotationX", RC::FreezeRotationX},
        {"FreezeRotationY", RC::FreezeRotationY}, {"FreezeRotationZ", RC::FreezeRotationZ},
        {"FreezePosition", RC::FreezePosition}, {"FreezeRotation", RC::FreezeRotation}, {"FreezeAll", RC::FreezeAll},
    }};
    for (auto& [n, c] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    return false;
}

std::string FieldCodec<RigidbodyConstraints>::Read(const nlohmann::json& j, RigidbodyConstraints& v,
                                                   RefResolver&, const char* f) {
    const char* kind = "constraint flags (a number, a flag name or a list of names)";
    // A non-negative integer may also be stored as signed, so both forms are accepted.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0)) {
        const uint32_t bits = j.get<uint32_t>();
        // FreezeAll is 126, so 6 passes as position X and Y, while 1 and 128 are refused.
        if (bits & ~static_cast<uint32_t>(RigidbodyConstraints::FreezeAll)) return ExpectedKind(f, kind, j);
        v = static_cast<RigidbodyConstraints>(bits);
        return {};
    }
    RigidbodyConstraints all = RigidbodyConstraints::None;
    auto one = [&all](const nlohmann::json& item) {
        RigidbodyConstraints c;
        if (!item.is_string() || !ConstraintFromName(item.get<std::string>(), c)) return false;
        all = all | c;
        return true;
    };
    if (j.is_string()) {
        if (!one(j)) return ExpectedKind(f, kind, j);
    } else if (j.is_array()) {
        // ["FreezePositionX", "FreezeRotation"] gives 2 | 112 = 114; an empty list gives None.
        for (auto& item : j)
            if (!one(item)) return ExpectedKind(f, kind, j);
    } else {
        return ExpectedKind(f, kind, j);
    }
    v = all;
    return {};
}
