#pragma once
// Generated primitive meshes, built on first use and kept for the renderer's life, each at the
// levels of detail it is asked for.
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/GpuMesh.hpp"
#include "platform/render/PrimitiveType.hpp"

// Which mesh a shape needs: its kind, its size only where the mesh depends on it, and how
// finely it is drawn (MeshDetail's levels).
struct MeshKey {
    PrimitiveType type = PrimitiveType::Box;
    Vector3 size{0, 0, 0};
    int detail = 0;
    // Keys for the same shape at the same size compare equal.
    static MeshKey For(PrimitiveType type, const Vector3& size);
    // This shape's mesh at another level of detail.
    MeshKey At(int level) const { return {type, size, level}; }
    auto Tie() const { return std::make_tuple(static_cast<int>(type), size.x, size.y, size.z, detail); }
    bool operator<(const MeshKey& o) const { return Tie() < o.Tie(); }
    bool operator==(const MeshKey& o) const { return Tie() == o.Tie(); }
};

class MeshCache {
public:
    const GpuMesh& Get(const MeshKey& key);
    // Meshes built so far (each level of a shape counts once).
    size_t size() const { return meshes_.size(); }

private:
    std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
};
