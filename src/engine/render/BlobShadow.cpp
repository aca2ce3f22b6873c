/*
 * Builds a shadow as an ordinary scene object, from a quad made on the first call and shared
 * afterwards, and a material made anew each time so opacities can differ.
 */
#include "engine/render/BlobShadow.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"

namespace engine {

GameObject* BlobShadow::Create(Transform* parent, float diameter, float opacity)
{
    // One quad and one material serve every shadow.
    static const std::shared_ptr<Mesh> quad = Primitives::Plane(1.0f, 1.0f, 1, 1);
    GameObject* go = GameObject::Create("Shadow", parent);
    // The quad measures 1 by 1, so the diameter serves directly as its x and z scale.
    go->transform()->SetLocalScale(Vector3(diameter, 1.0f, diameter));
    go->AddComponent<MeshFilter>()->SetSharedMesh(quad);
    auto material = std::make_shared<Material>("BlobShadow", Color(0.0f, 0.0f, 0.0f, opacity));
    material->SetShader("Shadow");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

} // namespace engine
