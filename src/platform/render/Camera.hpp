#pragma once
// A view of the scene. Enabled cameras draw in order of depth, each into its rectangle of the
// screen (so a small corner view drawn later lies over the main one).
#include <vector>

#include "platform/core/Layers.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/input/Rect.hpp"
#include "platform/render/Ray.hpp"
#include "platform/render/RectCodec.hpp"

class Camera : public Component {
public:
    // Lower depths draw first.
    float depth = 0;
    // Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // What the camera's rectangle is cleared to before it draws.
    Color backgroundColor{0.169f, 0.204f, 0.251f, 1};
    // The part of the screen it draws to, as fractions of the screen from the bottom left.
    Rect rect{0, 0, 1, 1};
    // Only objects on these layers are drawn.
    LayerMask cullingMask = LayerMask::All();
    // A parallel view without perspective (a map), showing orthographicSize units above and
    // below its centre.
    bool orthographic = false;
    float orthographicSize = 5;
    // Whether the scene's fog veils this view (a map wants none).
    bool fog = true;

    // The enabled camera on the active object tagged "MainCamera", or nullptr (the first to be
    // enabled when there are several).
    static Camera* main();
    // Every enabled camera of the active scene, lowest depth first (in the order they were
    // enabled at equal depth).
    static std::vector<Camera*> allCameras();

    // The camera's rectangle on a screen of this many pixels (the current screen by default).
    Rect pixelRect() const;
    Rect pixelRect(const Vector2& screenPixels) const;
    // World to GL eye space: the camera's inverse pose with Z negated (GL looks down -Z).
    glm::mat4 viewMatrix() const;
    // Eye space to GL clip space for the camera's rectangle.
    glm::mat4 projectionMatrix(const Vector2& screenPixels) const;

    // A world point in screen pixels (origin bottom left); z is its distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the camera's near plane through a screen pixel.
    Ray ScreenPointToRay(const Vector2& screen) const;

    // Cameras join the list that draws on enable and leave it on disable.
    void OnEnable() override;
    void OnDisable() override;

    QM_COMPONENT(Camera, fields(depth, fieldOfView, nearClipPlane, farClipPlane, backgroundColor, rect, cullingMask,
                                orthographic, orthographicSize, fog))
};
