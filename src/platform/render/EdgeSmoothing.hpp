#pragma once
// Smooth edges for the 3D views: the cameras draw into an offscreen picture (with the only depth
// and stencil buffers the renderer uses), which a post-process pass (fast approximate
// anti-aliasing: it finds an edge's direction by contrast and blends along it) copies to the
// screen; the interface is drawn after it, its shapes already smooth. Far cheaper here than
// multisampling, which keeps and resolves every pixel several times. Switched off (or when its
// program does not build), the picture is copied as it is.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/GlHandle.hpp"
#include "platform/render/ShaderProgram.hpp"

namespace gl_delete {
inline void Framebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void Renderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
}  // namespace gl_delete
using GlFramebuffer = GlHandle<gl_delete::Framebuffer>;
using GlRenderbuffer = GlHandle<gl_delete::Renderbuffer>;

class EdgeSmoothing {
public:
    // Builds the pass's program; false (and `error`) when it does not compile.
    bool Init(bool gles, std::string& error);
    // Starts a frame: binds the offscreen picture at `width` x `height` (made again when the size
    // changes) and clears it to black. False when GL cannot make it: the frame is then drawn
    // straight to the screen.
    bool Begin(int width, int height);
    // Puts the picture on the framebuffer that was bound at Begin, at `x`, `y` in its pixels,
    // smoothed or not, and leaves that framebuffer bound. When it smooths, `tint` (a colour and
    // how much of it covers the picture) is laid over it on the way.
    void Finish(int x, int y, const Color& tint);
    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Whether Finish smooths the picture (and lays a tint over it) rather than copying it as it is.
    bool smooths() const { return enabled_ && program_.valid(); }

private:
    bool Resize(int width, int height);

    ShaderProgram program_;
    GlVertexArray vao_;
    GlFramebuffer framebuffer_;
    GlTexture color_;
    GlRenderbuffer depthStencil_;
    GLint screen_ = 0;  // the framebuffer bound before Begin
    int width_ = 0, height_ = 0;
    bool enabled_ = true;
};
