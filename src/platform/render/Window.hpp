#pragma once
// The game window and its GL context. It pumps the window's events each frame: quit, resize,
// focus, minimise, the fullscreen keys and the screenshot key; every event also goes to input.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/WindowOptions.hpp"

struct SDL_Window;
union SDL_Event;

class Window {
public:
    // Opens the window with a GL context; nullptr and one line in `error` when it cannot draw.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Polls every pending event, handles the window's own and forwards all of them to input.
    void PumpEvents();
    // The window was closed (or the game asked to quit through SDL).
    bool ShouldClose() const { return shouldClose_; }
    // Shows the drawn frame; without vsync it keeps to the frame cap.
    void Swap();
    // False while minimised or hidden, or while drawing is off: the renderer draws nothing then.
    bool canDraw() const { return !minimised_ && drawing_; }
    // A headless run turns drawing on only for the frames it keeps as pictures.
    void SetDrawing(bool on) { drawing_ = on; }
    // Waits until GL has drawn everything asked of it: where no swap paces the frames (a headless
    // run), drawn frames would otherwise pile up in the driver.
    void WaitForDrawing();
    bool hasFocus() const { return focused_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // Size of the drawable in pixels (larger than the window size on high-DPI screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // The part of the drawable the game draws into (pixels, origin bottom left): all of it, but
    // a portrait window keeps the game landscape between black bars above and below.
    // The game's part of a drawable of this size, without a window (a headless run that draws nothing).
    static void GameSize(int drawableWidth, int drawableHeight, int& width, int& height);
    int gameX() const { return gameX_; }
    int gameY() const { return gameY_; }
    int gameWidth() const { return gameWidth_; }
    int gameHeight() const { return gameHeight_; }
    // True for an OpenGL ES context.
    bool gles() const { return gles_; }
    // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe ..." for logs and benchmarks.
    const std::string& glDescription() const { return glDescription_; }
    // Set by the screenshot key (F12); the renderer takes the request when it has drawn.
    bool TakeScreenshotRequest();

private:
    Window() = default;
    void HandleWindowEvent(const SDL_Event& e);
    void HandleKey(const SDL_Event& e);
    void RefreshDrawableSize();
    // Mouse and finger positions over the window become positions over the game's part of it.
    void ToGameArea(SDL_Event& e) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool ownsVideo_ = false;
    bool shouldClose_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool fullscreen_ = false;
    bool openedHidden_ = false;
    bool gles_ = false;
    bool vsyncOn_ = false;
    bool screenshotRequested_ = false;
    bool drawing_ = true;
    int frameCap_ = 0;
    uint64_t lastSwapTicks_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int gameX_ = 0;
    int gameY_ = 0;
    int gameWidth_ = 0;
    int gameHeight_ = 0;
    std::string glDescription_;
};
