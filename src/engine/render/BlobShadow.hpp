#pragma once

namespace engine {

class GameObject;
class Transform;

// A blob shadow: a flat, soft dark disc (a textured quad facing up) that the
// game places on the ground under a character and scales as it jumps. The
// desktop renderer draws its "Shadow" material with a built-in disc texture in
// the translucent pass; headless keeps the object like any other.
class BlobShadow {
public:
    // A child of `parent` named "Shadow", `diameter` across, at `opacity`.
    static GameObject* Create(Transform* parent, float diameter = 1.0f, float opacity = 0.5f);
};

} // namespace engine
