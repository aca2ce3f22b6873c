#pragma once

#include <string>

namespace engine {

// A linked GLSL program of the desktop renderer (a vertex and a fragment
// stage). Needs a current OpenGL 3.3 core context; handles are plain GL names
// so no header outside the backend's sources names the GL loader.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    unsigned id() const { return m_id; }
    // -1 when the program has no such uniform (the compiler dropped it).
    int Uniform(const char* name) const;

private:
    unsigned m_id = 0;
};

} // namespace engine
