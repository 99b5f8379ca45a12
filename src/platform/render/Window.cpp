/*
 * Opens an SDL window with a GL context, keeps a landscape game area inside it, and paces frames.
 * Each polled event first updates the window's own state, then has its position moved into the
 * game area, then goes to input. Every size change ends in RefreshDrawableSize, which recomputes
 * the game area and tells Screen, so drawing and input share one size. Open must succeed before
 * anything else is called, and the destructor also tears down a half-opened window.
 */
#include "platform/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/GlHandle.hpp"
#include "platform/render/InputForwarding.hpp"

namespace {
// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The game is made for landscape phones: 1560x720 (19.5:9), scaled down to the desktop's usable area.
constexpr double kWidth = 1560, kHeight = 720;

// One scale serves both axes to keep the shape, and it never exceeds 1. A usable area of 780x700
// gives min(1, 0.5, 0.97) = 0.5, hence 780x360. If SDL cannot tell the area, the full size stands.
// Video must be initialised first.
void PhoneShapeFitting(int& width, int& height) {
    double scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0, usable.w / kWidth, usable.h / kHeight});
    width = static_cast<int>(kWidth * scale);
    height = static_cast<int>(kHeight * scale);
}

// GL returns null without a current context, and a std::string must not be built from null.
std::string GlString(GLenum which) {
    const GLubyte* s = glGetString(which);
    return s ? reinterpret_cast<const char*>(s) : "?";
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // A hidden window on a machine with no display still gets GL through the EGL offscreen driver.
    if (options.hidden && !HasDisplay() && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot draw: no video ({})", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // From here an early return is enough: the destructor undoes just the steps that succeeded.
    w->ownsVideo_ = true;
    w->gles_ = options.gles;

    // These attributes are global to SDL and are read when the window and context are created, so
    // they are reset first and set before both.
    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws the 3D views into its own picture with depth and stencil; the window's
    // framebuffer only takes that picture and the interface, so it keeps no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    int width = options.width, height = options.height;
    // One missing dimension replaces both, since a shape cannot be fitted from half a size.
    if (width <= 0 || height <= 0) PhoneShapeFitting(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->window_) {
        error = fmt::format("cannot draw: no window ({})", SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = fmt::format("cannot draw: no {} context ({})", options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3",
                            SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    GlContextAlive() = true;
    w->fullscreen_ = options.fullscreen;
    w->openedHidden_ = options.hidden;
    // True only when the driver accepted the interval. If it refused, Swap falls back to the frame
    // cap.
    w->vsyncOn_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->frameCap_ = options.frameCap;
    w->glDescription_ = fmt::format("{} ({})", GlString(GL_VERSION), GlString(GL_RENDERER));
    // Sizes must be known before the first frame, without waiting for a resize event.
    w->RefreshDrawableSize();
    w->lastSwapTicks_ = SDL_GetPerformanceCounter();
    return w;
}

Window::~Window() {
    // Teardown runs in reverse of opening: the flag drops while the context still exists, then
    // context, window and video go.
    if (context_) GlContextAlive() = false;
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: shouldClose_ = true; break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
            case SDL_KEYDOWN: HandleKey(e); break;
            default: break;
        }
        ToGameArea(e);
        ForwardToInput(e);
    }
}

void Window::ToGameArea(SDL_Event& e) const {
    // Without bars the positions already fit. Only y is ever changed, because the game spans the
    // full width.
    if (gameHeight_ == drawableHeight_ || gameHeight_ <= 0) return;
    // gameY_ counts from the bottom while SDL counts from the top. A 720x1560 drawable has a game
    // height of 332 and gameY_ 614, so top is 614 too.
    const double top = drawableHeight_ - gameY_ - gameHeight_;  // bar above the game, in pixels
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
        // Finger positions are shares of the window's height and become shares of the game's: 0.5
        // stays (780 - 614) / 332 = 0.5, and a touch on a bar falls outside 0..1.
        e.tfinger.y = static_cast<float>((e.tfinger.y * drawableHeight_ - top) / gameHeight_);
        return;
    }
    int points = 0, unused = 0;
    SDL_GetWindowSize(window_, &unused, &points);
    if (points <= 0) return;
    // Input scales window points by the game's height over the window's: undo the bars first.
    auto toGame = [&](Sint32 y) {
        // With 780 points for those 1560 pixels, the game's top edge at y = 307 maps to 0 and its
        // bottom edge at 473 to 780.
        return static_cast<Sint32>(std::lround((y * static_cast<double>(drawableHeight_) / points - top) * points /
                                               gameHeight_));
    };
    if (e.type == SDL_MOUSEMOTION) e.motion.y = toGame(e.motion.y);
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) e.button.y = toGame(e.button.y);
}

void Window::HandleWindowEvent(const SDL_Event& e) {
    if (e.window.windowID != SDL_GetWindowID(window_)) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: shouldClose_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        // A window opened hidden draws for screenshots; only a shown window that hides stops.
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = !openedHidden_; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshDrawableSize(); break;
        default: break;
    }
}

void Window::HandleKey(const SDL_Event& e) {
    // Holding the key would otherwise flip fullscreen over and over.
    if (e.key.repeat) return;
    const SDL_Keycode k = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) SetFullscreen(!fullscreen_);
    if (k == SDLK_F12) screenshotRequested_ = true;
}

void Window::SetFullscreen(bool on) {
    // On failure fullscreen_ keeps its old value, so the next key press tries the same switch
    // again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Writef("fullscreen switch failed: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    RefreshDrawableSize();
}

void Window::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    GameSize(drawableWidth_, drawableHeight_, gameWidth_, gameHeight_);
    gameX_ = 0;
    // An odd leftover row goes to the bar above.
    gameY_ = (drawableHeight_ - gameHeight_) / 2;
    Screen::SetSize(gameWidth_, gameHeight_);
}

void Window::GameSize(int drawableWidth, int drawableHeight, int& width, int& height) {
    // At least one pixel each way keeps later divisions by the height valid, even for an empty
    // drawable.
    width = std::max(1, drawableWidth);
    height = std::max(1, drawableHeight);
    // Only a window taller than wide gets bars: 1000x1000 is used whole, 1000x1001 becomes
    // 1000x462.
    if (height > width) height = std::max(1, static_cast<int>(std::lround(width * kHeight / kWidth)));
}

// Reading clears the request, so one key press yields one picture.
bool Window::TakeScreenshotRequest() { return std::exchange(screenshotRequested_, false); }

void Window::WaitForDrawing() { glFinish(); }

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
    if (vsyncOn_ || frameCap_ <= 0) return;
    // No vsync here: wait out the rest of the frame so an idle menu does not spin a core.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frame = 1.0 / frameCap_;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastSwapTicks_) / freq;
    // At a cap of 60 a frame lasts 16.7 ms; after 10 ms of work this asks for 6 ms, the fraction
    // being cut off.
    if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    // Taken after the wait, so the next frame is timed from its own start and a slow one is not
    // made up for.
    lastSwapTicks_ = SDL_GetPerformanceCounter();
}
