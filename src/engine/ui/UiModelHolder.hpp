#pragma once

#include "engine/core/Component.hpp"

namespace engine {

class GameObject;

// A place in a screen for a 3D model (a character, a vehicle): the model, a
// plain object tree shared with the run, is put under this node and drawn in
// the node's rectangle by the UI camera of the desktop renderer (headless keeps
// the data). The holder turns the model about its own up axis and reads back
// its heading. A model another owner has taken away (moved elsewhere) no
// longer counts as held.
class UiModelHolder : public Component {
public:
    // Parents the model under this node, keeping its local values, and shows it.
    void SetModel(GameObject* model);
    // The held model, or null.
    GameObject* model() const;
    // Forgets the model and hands it back (left where it is for its next owner).
    GameObject* ReleaseModel();

    // Turns the model about its own up axis.
    void RotateAboutUp(float degrees);
    // The model's heading in world space, 0..360 degrees (0 without a model).
    float worldYaw() const;

private:
    Ref<GameObject> m_model;
};

} // namespace engine
