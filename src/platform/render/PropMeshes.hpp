#pragma once
// The shapes of the marsh's props, each a union of closed convex parts inside the unit box
// (-0.5..0.5, scaled by the shape's size): a box with chamfered edges, a rough stone, a crate
// of planks, three dead trees (branching, forked and a broken snag) and a clump of reeds.
#include "platform/render/MeshData.hpp"

namespace PropMeshes {
MeshData BevelBox();
MeshData Stone();
MeshData Crate();
MeshData DeadTree();
MeshData ForkedTree();
MeshData Snag();
MeshData Reeds();
}  // namespace PropMeshes
