#pragma once

#include <string>

#include "engine/ui/Color.hpp"

namespace engine {

// How a surface looks: a tint, an optional texture (a path under assets/,
// loaded by the desktop backend; empty for none) and the kind of shader the
// backend draws it with: "Lit" (the default), "Unlit", "Transparent" (drawn
// in the translucent pass whatever its alpha) or "Shadow" (a blob shadow's
// soft disc, see BlobShadow). Shared between
// renderers by shared_ptr; changing one changes every renderer that uses it.
class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white()) : m_name(std::move(name)), m_color(color) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    const std::string& texturePath() const { return m_texturePath; }
    void SetTexturePath(std::string path) { m_texturePath = std::move(path); }
    const std::string& shader() const { return m_shader; }
    void SetShader(std::string shader) { m_shader = std::move(shader); }

private:
    std::string m_name;
    Color m_color = Color::white();
    std::string m_texturePath;
    std::string m_shader = "Lit";
};

} // namespace engine
