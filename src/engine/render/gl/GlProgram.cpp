/*
 * Compiles the two stages, links them and swaps the result in only on success, so a failed Build
 * leaves the program held before in place. Each failure path deletes the GL objects made up to
 * then.
 */
#include "engine/render/gl/GlProgram.hpp"

#include <epoxy/gl.h>

namespace engine {

namespace {

// Returns 0 on failure, a name GL never gives to a shader.
GLuint CompileStage(GLenum stage, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    // A longer log is cut to 1023 characters plus the closing zero.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram()
{
    if (m_id)
        glDeleteProgram(m_id);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return false;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return false;
    }
    if (m_id)
        glDeleteProgram(m_id);
    m_id = program;
    return true;
}

// Asks GL on each call; locations kept by a caller do not carry over to a newly built program.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(m_id, name); }

} // namespace engine
