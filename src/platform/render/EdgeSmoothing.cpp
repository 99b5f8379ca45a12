/*
 * Redirects a frame's drawing into a texture with its own depth and stencil, then puts that
 * texture on whichever framebuffer was bound before. Begin records that framebuffer first, because
 * both Resize and Finish bind it again from screen_. Finish uses the size and attachments of the
 * last successful Resize, so it belongs only after a Begin that returned true.
 */
#include "platform/render/EdgeSmoothing.hpp"

#include "platform/render/Shaders.hpp"

bool EdgeSmoothing::Init(bool gles, std::string& error) {
    program_ = ShaderProgram::Build(shaders::kScreenVertex, shaders::kSmoothFragment, gles, error);
    if (!program_.valid()) return false;
    vao_ = MakeVertexArray();
    return true;
}

bool EdgeSmoothing::Resize(int width, int height) {
    // A failed attempt leaves framebuffer_ empty, so testing it first makes the next frame try
    // again even when the size has not changed.
    if (framebuffer_ && width == width_ && height == height_) return true;
    framebuffer_.Reset();
    color_.Reset();
    depthStencil_.Reset();
    GLuint fb = 0, rb = 0;
    glGenFramebuffers(1, &fb);
    framebuffer_ = GlFramebuffer(fb);
    color_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The pass reads it texel by texel and mixes them itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &rb);
    depthStencil_ = GlRenderbuffer(rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen_));
    if (!complete) {
        framebuffer_.Reset();
        return false;
    }
    // The size is recorded only once the framebuffer is complete, as Finish takes its viewport and
    // copy rectangle from it.
    width_ = width;
    height_ = height;
    return true;
}

bool EdgeSmoothing::Begin(int width, int height) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen_);
    if (width <= 0 || height <= 0 || !Resize(width, height)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    // Black where no camera draws, as the screen would be.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void EdgeSmoothing::Finish(int x, int y, const Color& tint) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen_));
    glDisable(GL_SCISSOR_TEST);
    glViewport(x, y, width_, height_);
    if (!smooths()) {
        // Only the read side moves to the picture; the draw side stays on the screen bound above.
        // The blit is a one-to-one copy, so GL_NEAREST loses nothing.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
        glBlitFramebuffer(0, 0, width_, height_, x, y, x + width_, y + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen_));
        return;
    }
    program_.Use();
    glUniform1i(program_.Uniform("uImage"), 0);
    glUniform2i(program_.Uniform("uOrigin"), x, y);
    // The colour goes out already multiplied by its alpha: red 1 at alpha 0.25 is sent as 0.25, 0,
    // 0, 0.25.
    glUniform4f(program_.Uniform("uTint"), tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_.get());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_.get());
    // Three vertices with no buffer set up here; a vertex array must still be bound for a core
    // profile to draw.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth writes and the depth test come back on, but blending, stencil and culling stay off for
    // whatever draws next.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}
