/*
 * Rescales safeRect through the safe area's pixels into the camera's whole-screen fractions.
 */
#include "input_camera/SafeAreaViewport.hpp"

#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"

void SafeAreaViewport::Place() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const Rect safe = Screen::safeArea();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // With a safe area 900 wide starting at 100 on a 1000-pixel screen, x = 0.5 gives (100 + 450)
    // / 1000 = 0.55.
    camera->rect = {(safe.x + safeRect.x * safe.width) / w, (safe.y + safeRect.y * safe.height) / h,
                    safeRect.width * safe.width / w, safeRect.height * safe.height / h};
}
