#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace zib {

class PlatformNode;

// Registers its direct children (the piece and object templates) with the pool "Default" when its object
// wakes: a piece template is prepared (Setup, then Bake) first; a piece whose curve has no length, or that has
// no mesh to run on, is refused.
// Every child is then deactivated.
class PlatformPoolRegister final : public engine::Component {
public:
    // Makes a track piece template from a straight piece model along +z (children with meshes, e.g. "Road"
    // and "Scenery"): a PlatformNodeLine unless the object already carries a piece, bones about one per
    // `boneSpacing` units along the model's length, every mesh bound to them, a mesh collider kept on its mesh.
    // None (logged) when the model has no mesh to bend; its registration then refuses it.
    static PlatformNode* MakePieceTemplate(engine::GameObject* model, float boneSpacing = 3.0f);
    // Setup and Bake of one template; false (logged) when the piece cannot be used.
    static bool PreparePiece(PlatformNode* piece);

    void RegisterTemplates();

protected:
    void Awake() override { RegisterTemplates(); }
};

} // namespace zib
