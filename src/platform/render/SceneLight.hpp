#pragma once
// The light, ambient and fog a frame's views are drawn in, as the shaders take them.
#include "platform/render/CameraView.hpp"
#include "platform/render/FrameContents.hpp"

struct SceneLight {
    Vector3 direction;  // the way the light travels
    Vector3 color;
    Vector3 ambient;
    Vector3 fogColor;
    glm::vec2 fog{0, 0};  // fog = distance * x + y, clamped; (0, 0) for none

    static SceneLight Of(const FrameContents& frame, const CameraView& view);
};
