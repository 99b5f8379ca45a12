/*
 * Builds a GL program from vertex and fragment source, adapting the version line to the context
 * first. Each stage must compile before the next step runs, and the first failure leaves its
 * reason in `error` and yields a program object that holds nothing.
 */
#include "platform/render/ShaderProgram.hpp"

#include <fmt/format.h>

#include <vector>

namespace {
GlShader Compile(GLenum stage, const std::string& source, std::string& error) {
    GlShader s(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(s.get(), 1, &text, nullptr);
    glCompileShader(s.get());
    GLint ok = 0;
    glGetShaderiv(s.get(), GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s.get(), GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed character, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s.get(), len, nullptr, log.data());
    error = fmt::format("{} shader: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    return {};
}
}  // namespace

std::string ShaderProgram::ForTarget(const std::string& source, bool gles) {
    static const std::string esLine = "#version 300 es";
    if (gles || source.rfind(esLine, 0) != 0) return source;
    // Only the version text is swapped; the rest of the source, starting with the line break, is
    // kept. Source that does not begin with exactly that text is returned unchanged above.
    return "#version 330 core" + source.substr(esLine.size());
}

ShaderProgram ShaderProgram::Build(const std::string& vertexSource, const std::string& fragmentSource, bool gles,
                                   std::string& error) {
    ShaderProgram p;
    GlShader vs = Compile(GL_VERTEX_SHADER, ForTarget(vertexSource, gles), error);
    if (!vs) return p;
    GlShader fs = Compile(GL_FRAGMENT_SHADER, ForTarget(fragmentSource, gles), error);
    if (!fs) return p;
    GlProgram prog(glCreateProgram());
    glAttachShader(prog.get(), vs.get());
    glAttachShader(prog.get(), fs.get());
    glLinkProgram(prog.get());
    GLint ok = 0;
    glGetProgramiv(prog.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(prog.get(), sizeof log, nullptr, log);
        error = fmt::format("link: {}", log);
        return p;
    }
    // Handed over only after linking succeeds.
    p.program_ = std::move(prog);
    return p;
}

void ShaderProgram::Use() const { glUseProgram(program_.get()); }

// Gives -1 for a name the linked program does not use, and GL ignores values set at -1.
GLint ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }
