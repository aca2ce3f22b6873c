#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return i_sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { i_sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> i_sharedMesh;
};

} // namespace engine
