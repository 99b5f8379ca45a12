#pragma once
// The shapes a MeshRenderer can draw, and their names in scene files.
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.hpp"

// From BevelBox on they are the props' shapes (see PropMeshes).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Ramp, BevelBox, Stone, Crate, DeadTree, Reeds, ForkedTree, Snag };

// "box", "sphere", ... ; false for an unknown name.
bool PrimitiveFromName(std::string_view name, PrimitiveType& out);
const char* PrimitiveName(PrimitiveType p);

template <>
struct FieldCodec<PrimitiveType> {
    static std::string Read(const nlohmann::json& j, PrimitiveType& v, RefResolver&, const char* f) {
        if (j.is_string() && PrimitiveFromName(j.get<std::string>(), v)) return {};
        return ExpectedKind(f, "one of box, sphere, capsule, cylinder, cone, plane, ramp, bevelbox, stone, crate, deadtree, reeds, forkedtree, snag", j);
    }
    static nlohmann::json Write(PrimitiveType p) { return PrimitiveName(p); }
};
