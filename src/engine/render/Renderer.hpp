#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/render/Material.hpp"

namespace engine {

class RenderWorld;

// Base of what draws a mesh: its materials (one per sub-mesh) and whether it
// shows. It is drawn while enabled on an active object.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other) : Component(other), m_materials(other.m_materials) {}
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { m_materials = std::move(materials); }
    // The first material, or none.
    std::shared_ptr<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { m_materials.assign(1, std::move(material)); }

    // The world-space box of what it draws now.
    virtual Bounds bounds() const = 0;

    // Switches every renderer on `root` and below it (inactive objects
    // included when asked): blinking and hiding a model. Allocates nothing.
    static void SetEnabledBelow(GameObject* root, bool enabled, bool includeInactive = true);

private:
    void OnEnable() final;
    void OnDisable() final;

    std::vector<std::shared_ptr<Material>> m_materials;
    RenderWorld* m_world = nullptr;
};

} // namespace engine
