#include "platform/render/MeshCache.hpp"

#include <cmath>

#include "platform/render/PrimitiveMesh.hpp"

MeshKey MeshKey::For(PrimitiveType type, const Vector3& size) {
    if (!PrimitiveMesh::DependsOnSize(type)) return {type, {0, 0, 0}, 0};
    // Sizes within a millimetre share a mesh, so a slowly scaled capsule does not fill the cache.
    auto q = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {type, {q(size.x), q(size.y), q(size.z)}, 0};
}

const GpuMesh& MeshCache::Get(const MeshKey& key) {
    auto& slot = meshes_[key];
    if (!slot) slot = std::make_unique<GpuMesh>(PrimitiveMesh::Build(key.type, key.size, key.detail));
    return *slot;
}
