#pragma once
// One camera's view for a pass: its matrices, where it stands and what it may see.
#include "platform/core/Layers.hpp"
#include "platform/core/Math.hpp"

struct CameraView {
    glm::mat4 viewProjection{1};
    Vector3 position{0, 0, 0};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
    LayerMask cullingMask = LayerMask::All();
    bool fog = true;  // whether the scene's fog veils this view
    bool orthographic = false;
    // Screen pixels one world unit covers at a distance of one in front of the camera (at any
    // distance in an orthographic view): how big a shape looks, to pick its level of detail.
    float pixelScale = 600;
};
