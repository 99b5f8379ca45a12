#include "platform/render/MeshCache.hpp"

#include <cmath>

#include "platform/render/MeshDetail.hpp"
#include "platform/render/PrimitiveMesh.hpp"

MeshKey MeshKey::For(PrimitiveType type, const Vector3& size) {
    if (!PrimitiveMesh::DependsOnSize(type)) return {type, {0, 0, 0}, 0};
    // Sizes within a millimetre share a mesh, so a slowly scaled capsule does not fill the cache.
    auto q = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {type, {q(size.x), q(size.y), q(size.z)}, 0};
}

const GpuMesh& MeshCache::Get(const MeshKey& key) {
    auto& slot = meshes_[key];
    if (!slot) {
        const MeshData full = PrimitiveMesh::Build(key.type, key.size);
        slot = std::make_unique<GpuMesh>(key.detail == 0 ? full : MeshDetail::Simplified(full, key.detail));
    }
    return *slot;
}
