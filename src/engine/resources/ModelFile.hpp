#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/ui/Color.hpp"

namespace engine {

// What a model file says, checked but not yet built (docs/world.md, "Model files").

struct ModelMesh {
    enum class Kind { Box, Sphere, Cylinder, Capsule, Plane, Inline };
    Kind kind = Kind::Box;
    Vector3 size = Vector3::one(); // box
    float radius = 0.5f;           // sphere, cylinder, capsule
    float height = 2.0f;           // cylinder, capsule
    float width = 10.0f;           // plane
    float length = 10.0f;          // plane
    std::vector<Vector3> vertices; // inline
    std::vector<uint32_t> triangles;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    Color color = Color::white(); // the material's
    std::string shader = "Lit";
};

struct ModelCollider {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z
    bool trigger = false;
};

struct ModelRigidbody {
    bool kinematic = true;
    bool useGravity = false;
    float mass = 1.0f;
};

struct ModelAnimator {
    std::string controller; // "ArtResources/..." path of the controller
    std::string lookAt;     // node the look-at turns
    bool unscaledTime = false;
};

struct ModelNode {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    std::optional<ModelMesh> mesh;
    std::vector<ModelCollider> colliders;
    std::optional<ModelRigidbody> rigidbody;
    std::optional<ModelAnimator> animator;
    std::vector<ModelNode> children;
};

// Reads model files: a tree of named nodes with their local transforms,
// meshes (primitive shapes or inline vertices and triangles) with colours,
// colliders, bodies, layers, tags and an animator controller reference.
// Parsing is bounded (file size, nesting, node and vertex counts) and strict:
// an unknown key, a wrong type or an out-of-range value fails the whole file
// with an error naming the file and the node path ("Cat/Bip001/Bip001 Head").
class ModelFile {
public:
    static constexpr size_t kMaxBytes = 8u << 20;
    static constexpr int kMaxNodes = 4096;
    static constexpr size_t kMaxVerticesPerMesh = 65536;
    static constexpr size_t kMaxVerticesPerFile = 262144;
    // A coordinate beyond this is damage, not a model: the physics maths of
    // triangles that large runs out of float range.
    static constexpr float kMaxVertexMagnitude = 1.0e5f;

    // Layer names are looked up in the physics layer table, so the game names
    // its layers before it loads models.
    static std::optional<ModelNode> Parse(std::string_view json, std::string_view source, std::string* error);
};

} // namespace engine
