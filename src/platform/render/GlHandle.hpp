#pragma once
// Owning wrappers for GL object names: each deletes its name when it goes away.
#include <epoxy/gl.h>

#include <utility>

// Whether the window's GL context exists. A renderer that outlives its window must not call GL:
// its names went with the context.
inline bool& GlContextAlive() {
    static bool alive = false;
    return alive;
}

// One GL name with the function that deletes it.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& o) noexcept : name_(std::exchange(o.name_, 0)) {}
    GlHandle& operator=(GlHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            name_ = std::exchange(o.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    // The GL name (0 when empty).
    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    // Deletes the name now.
    void Reset() {
        if (name_ && GlContextAlive()) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl_delete {
inline void Buffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void VertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void Texture(GLuint n) { glDeleteTextures(1, &n); }
inline void Program(GLuint n) { glDeleteProgram(n); }
inline void Shader(GLuint n) { glDeleteShader(n); }
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlProgram = GlHandle<gl_delete::Program>;
using GlShader = GlHandle<gl_delete::Shader>;

// Makes a new buffer / vertex array / texture name.
inline GlBuffer MakeBuffer() { GLuint n = 0; glGenBuffers(1, &n); return GlBuffer(n); }
inline GlVertexArray MakeVertexArray() { GLuint n = 0; glGenVertexArrays(1, &n); return GlVertexArray(n); }
inline GlTexture MakeTexture() { GLuint n = 0; glGenTextures(1, &n); return GlTexture(n); }
