#pragma once
// A linked GL program built from GLSL ES 3.00 sources; on desktop GL the version line becomes
// "#version 330 core" so each shader is written once.
#include <string>

#include "platform/render/GlHandle.hpp"

class ShaderProgram {
public:
    // Compiles and links; on failure the program is empty and `error` says why.
    static ShaderProgram Build(const std::string& vertexSource, const std::string& fragmentSource, bool gles,
                               std::string& error);
    // The source with its "#version 300 es" line swapped for the desktop one when not on GLES.
    static std::string ForTarget(const std::string& source, bool gles);

    bool valid() const { return static_cast<bool>(program_); }
    void Use() const;
    // The location of a uniform (-1 when the compiler dropped it).
    GLint Uniform(const char* name) const;
    GLuint id() const { return program_.get(); }

private:
    GlProgram program_;
};
