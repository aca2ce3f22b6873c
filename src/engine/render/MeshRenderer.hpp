#pragma once

#include "engine/render/Renderer.hpp"

namespace engine {

class Mesh;

// Draws the mesh of the MeshFilter on its object with its materials.
class MeshRenderer : public Renderer {
public:
    // The mesh it draws, or none without a filter or mesh.
    const Mesh* mesh() const;
    Bounds bounds() const override;

    // True once MeshCombine has put its mesh into a combined batch (and
    // switched it off in favour of the batch), and for a batch's own
    // renderer; MeshCombine leaves both alone from then on.
    bool isPartOfStaticBatch() const { return m_batched; }

private:
    friend class MeshCombine;

    bool m_batched = false;
};

} // namespace engine
