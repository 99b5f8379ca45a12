/*
 * Turns shapes into their scene-file names and back by walking one shared table, so reading and
 * writing agree.
 */
#include "platform/render/PrimitiveType.hpp"

#include <array>
#include <utility>

namespace {
// A new shape needs a row here and a larger count; without its row its name is refused on reading
// and it is written as "box".
constexpr std::array<std::pair<PrimitiveType, const char*>, 14> kNames = {{
    {PrimitiveType::Box, "box"},
    {PrimitiveType::Sphere, "sphere"},
    {PrimitiveType::Capsule, "capsule"},
    {PrimitiveType::Cylinder, "cylinder"},
    {PrimitiveType::Cone, "cone"},
    {PrimitiveType::Plane, "plane"},
    {PrimitiveType::Ramp, "ramp"},
    {PrimitiveType::BevelBox, "bevelbox"},
    {PrimitiveType::Stone, "stone"},
    {PrimitiveType::Crate, "crate"},
    {PrimitiveType::DeadTree, "deadtree"},
    {PrimitiveType::Reeds, "reeds"},
    {PrimitiveType::ForkedTree, "forkedtree"},
    {PrimitiveType::Snag, "snag"},
}};
}  // namespace

// Matching is exact, case included; `out` is left untouched on failure.
bool PrimitiveFromName(std::string_view name, PrimitiveType& out) {
    for (auto& [type, n] : kNames)
        if (name == n) {
            out = type;
            return true;
        }
    return false;
}

const char* PrimitiveName(PrimitiveType p) {
    for (auto& [type, n] : kNames)
        if (type == p) return n;
    return "box";
}
