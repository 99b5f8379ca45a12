#pragma once
// Generated primitive meshes, built on first use and kept for the renderer's life.
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/GpuMesh.hpp"
#include "platform/render/PrimitiveType.hpp"

// Which mesh a shape needs: its kind, and its size only where the mesh depends on it.
struct MeshKey {
    PrimitiveType type = PrimitiveType::Box;
    Vector3 size{0, 0, 0};
    // Keys for the same shape at the same size compare equal.
    static MeshKey For(PrimitiveType type, const Vector3& size);
    auto Tie() const { return std::make_tuple(static_cast<int>(type), size.x, size.y, size.z); }
    bool operator<(const MeshKey& o) const { return Tie() < o.Tie(); }
    bool operator==(const MeshKey& o) const { return Tie() == o.Tie(); }
};

class MeshCache {
public:
    const GpuMesh& Get(const MeshKey& key);

private:
    std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
};
