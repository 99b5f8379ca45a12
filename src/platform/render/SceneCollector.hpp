#pragma once
// Walks the active objects of a scene once per frame and fills FrameContents, posing jointed
// characters from their Animators on the way down.
#include <functional>
#include <optional>

#include "platform/core/Scene.hpp"
#include "platform/render/FrameContents.hpp"

class JointPoser;

// The height of the ground below a point, when something is there.
using GroundProbe = std::function<std::optional<float>(const Vector3& from)>;

class SceneCollector {
public:
    void SetGroundProbe(GroundProbe probe) { probe_ = std::move(probe); }
    void Collect(const Scene& scene, FrameContents& out) const;

private:
    void Walk(const Transform& t, const glm::mat4& parent, const JointPoser* poser, FrameContents& out) const;
    void AddShadow(const Vector3& centre, float radiusX, float radiusZ, float lowestY, int layer,
                   FrameContents& out) const;
    GroundProbe probe_;
};
