/*
 * Answers ray, sphere-sweep and overlap queries against a triangle mesh by walking a tree of
 * triangle boxes in mesh space and testing the triangles it yields. Cook copies the geometry and
 * builds the tree; UpdateWorldShape cooks again when that copy is stale and stores the matrices
 * the queries read, so it has to run before them. Rays are tested in mesh space, but spheres
 * against world-space triangles, because an uneven scale would turn a sphere into an ellipsoid.
 */
#include "engine/physics/MeshCollider.hpp"

#include <vector>

#include "engine/physics/AabbTree.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

namespace {

// Where a ray is inside a box: from `enter` (0 if it starts inside) to `exit`.
bool RaySpan(const Bounds& box, Vector3 origin, Vector3 dir, float& enter, float& exit)
{
    // Each axis limits the ray to the stretch between two planes, and the three stretches are
    // intersected. With lo 2, hi 5, origin 0 and a direction component of 0.5, that axis allows 4
    // to 10.
    Vector3 lo = box.min(), hi = box.max();
    enter = 0.0f;
    exit = Mathf::Infinity;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of planes lies between them for its whole length or not at
        // all, and dividing by so small a component could give infinities or NaN.
        if (Mathf::Abs(dir[a]) < 1e-12f) {
            if (origin[a] < lo[a] || origin[a] > hi[a])
                return false;
            continue;
        }
        float t0 = (lo[a] - origin[a]) / dir[a];
        float t1 = (hi[a] - origin[a]) / dir[a];
        enter = Mathf::Max(enter, Mathf::Min(t0, t1));
        exit = Mathf::Min(exit, Mathf::Max(t0, t1));
        if (enter > exit)
            return false;
    }
    return true;
}

} // namespace

// The triangles of one version of a mesh, with their tree, in mesh space.
struct MeshCollider::Cooked {
    // Compared by address, together with the version, to tell whether this data still matches the
    // assigned mesh. It does not keep the mesh alive.
    const Mesh* source = nullptr;
    uint32_t version = 0;
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices; // three per triangle, every sub-mesh in turn
    AabbTree tree;
    Bounds bounds;
};

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh)
{
    i_sharedMesh = std::move(mesh);
    Cook();
    ShapeChanged();
}

void MeshCollider::Cook() const
{
    if (!i_sharedMesh) {
        m_cooked.reset();
        return;
    }
    // Filled aside and published as a new object at the end, because copies of this collider may
    // share the old data and go on using it until they cook for themselves.
    auto cooked = std::make_shared<Cooked>();
    const Mesh& mesh = *i_sharedMesh;
    cooked->source = &mesh;
    cooked->version = mesh.version();
    cooked->vertices = mesh.vertices();
    cooked->bounds = mesh.bounds();
    cooked->indices.reserve(static_cast<size_t>(mesh.triangleCount()) * 3);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<uint32_t>& tri = mesh.triangles(s);
        cooked->indices.insert(cooked->indices.end(), tri.begin(), tri.end());
    }
    // Box t belongs to triangle t, so the item number the tree hands back is the triangle number:
    // item 7 uses indices 21 to 23.
    std::vector<Bounds> boxes(cooked->indices.size() / 3);
    for (size_t t = 0; t < boxes.size(); ++t) {
        Vector3 a = cooked->vertices[cooked->indices[3 * t]];
        Vector3 b = cooked->vertices[cooked->indices[3 * t + 1]];
        Vector3 c = cooked->vertices[cooked->indices[3 * t + 2]];
        boxes[t] = Bounds::FromMinMax(Vector3::Min(a, Vector3::Min(b, c)), Vector3::Max(a, Vector3::Max(b, c)));
    }
    cooked->tree.Build(boxes, 4);
    m_cooked = std::move(cooked);
}

bool MeshCollider::ShapeOutdated() const
{
    if (!i_sharedMesh)
        return m_cooked != nullptr;
    // The address catches a different mesh, the version an edit to the same one.
    return !m_cooked || m_cooked->source != i_sharedMesh.get() || m_cooked->version != i_sharedMesh->version();
}

Bounds MeshCollider::UpdateWorldShape(const Matrix4x4& localToWorld) const
{
    if (ShapeOutdated())
        Cook();
    m_localToWorld = localToWorld;
    m_worldToLocal = localToWorld.inverse();
    // With no triangles the collider still needs bounds, so it gets a box of zero size at its
    // transform's origin.
    if (!m_cooked || m_cooked->tree.empty())
        return Bounds(localToWorld.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    return m_cooked->bounds.Transformed(localToWorld);
}

Bounds MeshCollider::ToLocal(const Bounds& b) const { return b.Transformed(m_worldToLocal); }

void MeshCollider::WorldTriangle(int triangle, Vector3& a, Vector3& b, Vector3& c) const
{
    // Needs cooked data; the queries return early when there is none.
    const Cooked& k = *m_cooked;
    size_t i = static_cast<size_t>(triangle) * 3;
    a = m_localToWorld.MultiplyPoint3x4(k.vertices[k.indices[i]]);
    b = m_localToWorld.MultiplyPoint3x4(k.vertices[k.indices[i + 1]]);
    c = m_localToWorld.MultiplyPoint3x4(k.vertices[k.indices[i + 2]]);
}

bool MeshCollider::CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    if (!m_cooked || m_cooked->tree.empty())
        return false;
    const Cooked& k = *m_cooked;
    // In mesh space with the direction left unnormalised, so the ray
    // parameter is still the world distance under any scale.
    Vector3 o = m_worldToLocal.MultiplyPoint3x4(origin);
    // At a scale of 2 a unit direction becomes 0.5 long, so a wall 3 mesh units away is reached at
    // t = 6, its world distance.
    Vector3 d = m_worldToLocal.MultiplyVector(dir);
    if (d.sqrMagnitude() == 0.0f)
        return false;
    int best = -1;
    float bestT = maxDistance;
    float limit = maxDistance;
    k.tree.Raycast(o, d, limit, 0.0f, [&](int tri, float& lim) {
        size_t i = static_cast<size_t>(tri) * 3;
        float t;
        if (Intersect::RayTriangle(o, d, k.vertices[k.indices[i]], k.vertices[k.indices[i + 1]],
                                   k.vertices[k.indices[i + 2]], lim, t)) {
            // Equal distances (a shared edge) go to the lower triangle number.
            if (best < 0 || t < bestT || (t == bestT && tri < best)) {
                best = tri;
                bestT = t;
                // Lowering the limit lets the walk skip farther boxes. A triangle at exactly this
                // distance can still be reported, which is why ties need a rule.
                lim = t;
            }
        }
    });
    if (best < 0)
        return false;
    Vector3 a, b, c;
    WorldTriangle(best, a, b, c);
    // Taken from the world-space corners, so it stays perpendicular to the surface under uneven
    // scale, where a mesh-space normal moved like a direction would not.
    Vector3 n = Intersect::Unit(Vector3::Cross(b - a, c - a));
    if (Vector3::Dot(n, dir) > 0.0f)
        n = -n;
    hit.distance = bestT;
    hit.point = origin + dir * bestT;
    hit.normal = n;
    hit.triangleIndex = best;
    return true;
}

bool MeshCollider::CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    if (!m_cooked || m_cooked->tree.empty())
        return false;
    // Only the stretch of the sweep inside the mesh's (grown) box matters; it
    // also keeps an endless cast's box finite.
    Bounds world = m_cooked->bounds.Transformed(m_localToWorld);
    // The sphere's centre may still be a radius outside the box when its surface touches the mesh,
    // so the box is grown before the centre's path is clipped to it.
    world.Expand(2.0f * radius);
    float enter, exit;
    if (!RaySpan(world, origin, dir, enter, exit) || enter > maxDistance)
        return false;
    exit = Mathf::Min(exit, maxDistance);
    Vector3 p0 = origin + dir * enter;
    Vector3 p1 = origin + dir * exit;
    Bounds sweep = Bounds::FromMinMax(Vector3::Min(p0, p1), Vector3::Max(p0, p1));
    sweep.Expand(2.0f * radius);
    const Bounds local = ToLocal(sweep);
    bool found = false;
    float best = maxDistance;
    m_cooked->tree.Query(local, [&](int tri) {
        Vector3 a, b, c;
        WorldTriangle(tri, a, b, c);
        ShapeHit h;
        // Passing the best distance so far rejects farther triangles here, since this tree query,
        // unlike the ray walk, has no limit to shrink.
        if (Intersect::SphereCastTriangle(origin, radius, dir, a, b, c, best, h)) {
            if (!found || h.distance < best || (h.distance == best && tri < hit.triangleIndex)) {
                hit = h;
                hit.triangleIndex = tri;
                best = h.distance;
                found = true;
            }
        }
    });
    return found;
}

bool MeshCollider::OverlapSphere(Vector3 centre, float radius) const
{
    if (!m_cooked || m_cooked->tree.empty())
        return false;
    Bounds box(centre, Vector3::one() * (2.0f * radius));
    bool touching = false;
    m_cooked->tree.Query(ToLocal(box), [&](int tri) {
        // The callback cannot stop the walk, so once one triangle touches, the remaining
        // candidates return at once.
        if (touching)
            return;
        Vector3 a, b, c;
        WorldTriangle(tri, a, b, c);
        // Measured to the surface, with exact contact included. A sphere wholly inside a closed
        // mesh and clear of its walls therefore does not overlap.
        touching = (Intersect::ClosestPointOnTriangle(centre, a, b, c) - centre).sqrMagnitude() <= radius * radius;
    });
    return touching;
}

} // namespace engine
