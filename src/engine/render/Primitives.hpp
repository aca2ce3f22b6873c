#pragma once

#include <memory>

#include "engine/render/Mesh.hpp"

namespace engine {

// The basic shapes, centred on the origin, with outward normals and texture
// coordinates. Cylinder and capsule stand along y; the plane lies in x and z
// facing up. Segment counts below their minimum are raised to it.
class Primitives {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
    // `height` end to end, caps included (at least twice the radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int ringsPerCap = 8);
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float length = 10.0f, int segmentsX = 1,
                                       int segmentsZ = 1);
};

} // namespace engine
