#pragma once
// Gathers once per frame what the scene draws into FrameContents, from the lists of shapes,
// rigs, lights, settings and effects that are active and enabled; the parts of a jointed
// character cast no shadows of their own (the character casts one), and the shapes of its body
// are left to its skin.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Layers.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/FrameContents.hpp"
#include "platform/render/WorldMatrices.hpp"

class MeshRenderer;

// The height of the ground below a point, when something is there.
using GroundProbe = std::function<std::optional<float>(const Vector3& from)>;

class SceneCollector {
public:
    void SetGroundProbe(GroundProbe probe) { probe_ = std::move(probe); }
    void Collect(const Scene& scene, FrameContents& out) const;

private:
    void AddShape(const MeshRenderer& mr, FrameContents& out) const;
    // Drawn by its character's skin: below a rig's "Body" and on the body's layer.
    bool InSkin(const MeshRenderer& mr) const;
    // Below an object with a Rig.
    bool InRig(const Transform& t) const;
    void AddShadow(const Vector3& centre, float radiusX, float radiusZ, float lowestY, int layer,
                   FrameContents& out) const;
    GroundProbe probe_;
    int minimapLayer_ = LayerFromName("Minimap");
    // Per-frame scratch.
    mutable WorldMatrices matrices_;
    mutable std::vector<const Transform*> rigRoots_;  // sorted
};
