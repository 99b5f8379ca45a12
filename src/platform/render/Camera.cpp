/*
 * Finds the active scene's cameras through a registry and converts between world space and screen
 * pixels. Enabling and disabling a camera moves it in and out of that registry, which both lookups
 * walk. Both conversions use the same pixel rectangle, view matrix and projection matrix, computed
 * afresh on each call, so they follow changes to the screen, pose or fields.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Registry.hpp"
#include "platform/input/Screen.hpp"

namespace {
Vector2 ScreenPixels() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

Camera* Camera::main() {
    Scene* scene = Engine::CurrentScene();
    if (!scene) return nullptr;
    Camera* found = nullptr;
    Registry<Camera>::ForEachIn(*scene, [&found](Camera& c) {
        if (!found && !c.gameObject().isDestroyed() && c.gameObject().CompareTag("MainCamera")) found = &c;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Scene* scene = Engine::CurrentScene();
    if (!scene) return out;
    Registry<Camera>::ForEachIn(*scene, [&out](Camera& c) { out.push_back(&c); });
    // The sort must be stable: cameras of equal depth keep the registry's order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() { Registry<Camera>::Join(*this); }

void Camera::OnDisable() { Registry<Camera>::Leave(*this); }

Rect Camera::pixelRect() const { return pixelRect(ScreenPixels()); }

Rect Camera::pixelRect(const Vector2& px) const {
    const float x0 = Clamp01(rect.x), y0 = Clamp01(rect.y);
    // Clamping the edges rather than the width cuts off what lies outside the screen: x -0.25 with
    // width 0.5 gives 0 to 0.25, or 200 of 800 pixels.
    const float x1 = Clamp01(rect.x + rect.width), y1 = Clamp01(rect.y + rect.height);
    return {x0 * px.x, y0 * px.y, (x1 - x0) * px.x, (y1 - y0) * px.y};
}

glm::mat4 Camera::viewMatrix() const {
    // The pose leaves out the object's scale, so a scaled object doesn't distort the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1), Vector3{1, 1, -1}) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(const Vector2& screenPixels) const {
    const Rect r = pixelRect(screenPixels);
    const float aspect = r.height > 0 ? r.width / r.height : 1.0f;
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, since equal planes would divide by zero in the projection.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f), w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(Clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 px = ScreenPixels();
    const Rect r = pixelRect(px);
    const glm::vec4 clip = projectionMatrix(px) * viewMatrix() * glm::vec4(world, 1);
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    // Measured along the view direction because clip.w is always 1 in an orthographic view;
    // negative means behind the camera.
    const float depthAhead = glm::dot(world - transform().position(), transform().forward());
    return {r.x + (clip.x / w * 0.5f + 0.5f) * r.width, r.y + (clip.y / w * 0.5f + 0.5f) * r.height, depthAhead};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector2 px = ScreenPixels();
    const Rect r = pixelRect(px);
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    const glm::mat4 inv = glm::inverse(projectionMatrix(px) * viewMatrix());
    glm::vec4 nearPoint = inv * glm::vec4(nx, ny, -1, 1);
    glm::vec4 farPoint = inv * glm::vec4(nx, ny, 1, 1);
    // Dividing by w undoes the perspective; a pixel outside the rectangle still gives a ray, as
    // nothing is clamped.
    const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
    return {a, Normalized(b - a)};
}
