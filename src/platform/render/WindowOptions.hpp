#pragma once
// How the game window is opened.
#include <string>

struct WindowOptions {
    std::string title = "Quillmarsh";
    // 0 for either: the largest phone shape (1560x720 at most) that fits the desktop.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // A window nobody sees (tests, the headless driver's screenshots); with no display it asks
    // SDL for its offscreen (EGL) driver.
    bool hidden = false;
    // OpenGL ES 3.0 instead of desktop OpenGL 3.3 core.
    bool gles = false;
    bool vsync = true;
    // Frames per second when vsync is not offered (0: no cap).
    int frameCap = 60;

    // A window nobody sees that draws as fast as it is asked to (tests, benches, screenshots).
    static WindowOptions Unseen(int width, int height) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.vsync = false;
        o.frameCap = 0;
        return o;
    }
};
