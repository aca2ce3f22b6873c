/*
 * Geometric queries behind the colliders: closest points, ray casts, and sphere casts built from
 * them. A sphere cast becomes a ray cast of the sphere's centre against the shape grown by the
 * radius, put together from faces and edge capsules, with the nearest candidate kept. Box tests
 * run in the box's own frame, where it is axis-aligned. Directions are expected to be unit vectors
 * so that ray parameters are distances. The functions hold no state and report results through
 * their return values and out parameters.
 */
#include "engine/physics/Intersect.hpp"

#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// Barycentric slack so a ray along the edge shared by two triangles cannot
// slip between them through rounding.
constexpr float kEdgeSlack = 1e-6f;

bool PointInTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c)
{
    Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    // Solves p = a + v * (b - a) + w * (c - a) by least squares, so a point slightly off the plane
    // is judged by its projection.
    float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    float denom = d00 * d11 - d01 * d01;
    // This is the squared length of the edges' cross product, zero for a collapsed triangle, which
    // has no face to hit.
    if (denom <= 0.0f)
        return false;
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    return v >= -kEdgeSlack && w >= -kEdgeSlack && v + w <= 1.0f + kEdgeSlack;
}

// Entry into an axis-aligned box around the origin with half sizes e, for a
// ray that starts outside it. The normal is the entered face's.
bool RayAabbLocal(Vector3 o, Vector3 d, Vector3 e, float maxDistance, float& t, int& axisOut, float& signOut)
{
    // Slab method: the ray is inside the box from the latest entry to the earliest exit over the
    // three axes. From x = -3 along +x with half size 1, x gives entry 2 and exit 4.
    float tNear = -Mathf::Infinity;
    float tFar = Mathf::Infinity;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its faces, so it misses if it starts outside
        // them and otherwise the axis sets no limit. This also avoids dividing by almost zero.
        if (Mathf::Abs(d[axis]) < 1e-12f) {
            if (o[axis] < -e[axis] || o[axis] > e[axis])
                return false;
            continue;
        }
        float inv = 1.0f / d[axis];
        float t0 = (-e[axis] - o[axis]) * inv;
        float t1 = (e[axis] - o[axis]) * inv;
        float sign = -1.0f; // entering through the -e face
        // A negative direction meets the +e face first. From x = 3 along -x with half size 1, t0
        // is 4 and t1 is 2, so they swap and the normal's sign becomes +1.
        if (t0 > t1) {
            float tmp = t0;
            t0 = t1;
            t1 = tmp;
            sign = 1.0f;
        }
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = Mathf::Min(tFar, t1);
        if (tNear > tFar)
            return false;
    }
    // A negative entry means the box is behind the start or around it. No entry axis at all means
    // the direction was practically zero.
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance)
        return false;
    t = tNear;
    axisOut = nearAxis;
    signOut = nearSign;
    return true;
}

} // namespace

Vector3 Intersect::Unit(Vector3 v)
{
    // A zero or overflowed length gives the zero vector, never NaNs; callers test for it to spot a
    // missing direction.
    float m = std::sqrt(v.sqrMagnitude());
    return m > 0.0f && Mathf::IsFinite(m) ? v / m : Vector3::zero();
}

Vector3 Intersect::ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b)
{
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f)
        return a;
    // The clamp keeps the point between the ends: for a segment from 0 to 4 on x and p.x = 5, 20 /
    // 16 = 1.25 becomes 1, which is the end b.
    float s = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * s;
}

Vector3 Intersect::ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c)
{
    // Voronoi regions of the vertices, edges and face in turn.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    // vc, and likewise vb and va below, is the unscaled barycentric weight of its vertex. When it
    // is not positive, p projects onto or beyond the opposite edge, here ab.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // d1 - d3 equals the squared length of ab, so v is the fraction along it: length 4 with p
        // one unit along gives 4 / (4 + 12) = 0.25.
        float v = d1 / (d1 - d3);
        return a + ab * v;
    }
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        float w = d2 / (d2 - d6);
        return a + ac * w;
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        // The two terms add up to the squared length of bc, giving the fraction from b towards c.
        float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return b + (c - b) * w;
    }
    float denom = va + vb + vc;
    if (denom <= 0.0f) // degenerate triangle: fall back to its edges
        return ClosestPointOnSegment(p, a, b);
    float v = vb / denom;
    float w = vc / denom;
    return a + ab * v + ac * w;
}

float Intersect::SqrDistanceToBox(Vector3 p, const Obb& box)
{
    // In the box's frame, so a point inside is at exactly zero: the round trip
    // back to world space would leave rounding that a zero radius cannot cover.
    Vector3 l = box.ToLocal(p);
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // Only the part beyond a face counts: a local x of 3 with half size 1 adds 2 * 2 = 4.
        float out = Mathf::Abs(l[k]) - box.extents[k];
        if (out > 0.0f)
            sum += out * out;
    }
    return sum;
}

Vector3 Intersect::ClosestPointOnBox(Vector3 p, const Obb& box)
{
    Vector3 l = box.ToLocal(p);
    Vector3 e = box.extents;
    // A point inside the box is left where it is, so the result is then the point itself and not
    // the nearest face.
    Vector3 c(Mathf::Clamp(l.x, -e.x, e.x), Mathf::Clamp(l.y, -e.y, e.y), Mathf::Clamp(l.z, -e.z, e.z));
    return box.ToWorld(c);
}

bool Intersect::RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float maxDistance, float& t)
{
    Vector3 oc = origin - center;
    float b = Vector3::Dot(oc, dir);
    // Measured from the point of closest approach, which keeps the root
    // accurate for a caster far from a small sphere.
    Vector3 closest = oc - dir * b;
    // h is the squared half chord. A radius of 5 passed at distance 3 gives 16, so the entry lies
    // 4 before the closest approach.
    float h = radius * radius - closest.sqrMagnitude();
    if (h < 0.0f)
        return false;
    float root = -b - Mathf::Sqrt(h);
    // Only the entry root is tried, so a start inside the sphere gives a negative root and no hit.
    if (root < 0.0f || root > maxDistance)
        return false;
    t = root;
    return true;
}

bool Intersect::RayCapsule(Vector3 origin, Vector3 dir, Vector3 p0, Vector3 p1, float radius, float maxDistance,
                           ShapeHit& hit)
{
    bool found = false;
    // Shrinks with each hit found, so a later part of the capsule can replace the result only if
    // it is no farther away.
    float best = maxDistance;
    Vector3 axis = p1 - p0;
    float length = axis.magnitude();
    if (length > 1e-7f) {
        Vector3 n = axis / length;
        Vector3 oa = origin - p0;
        // Dropping the components along the axis reduces the side to a circle in a plane. dPerp is
        // not renormalised, so t still measures distance along dir.
        Vector3 dPerp = dir - n * Vector3::Dot(dir, n);
        Vector3 oPerp = oa - n * Vector3::Dot(oa, n);
        float a = dPerp.sqrMagnitude();
        // A ray parallel to the axis never crosses the side; the end spheres below deal with it.
        if (a > 1e-12f) {
            float b = Vector3::Dot(oPerp, dPerp);
            float c = oPerp.sqrMagnitude() - radius * radius;
            float disc = b * b - a * c;
            if (disc >= 0.0f) {
                float t = (-b - Mathf::Sqrt(disc)) / a;
                if (t >= 0.0f && t <= best) {
                    float y = Vector3::Dot(oa + dir * t, n);
                    // The quadratic describes an endless cylinder, so hits beyond the segment's
                    // ends are left to the spheres.
                    if (y >= 0.0f && y <= length) {
                        Vector3 p = origin + dir * t;
                        best = t;
                        found = true;
                        hit.distance = t;
                        hit.point = p;
                        hit.normal = Unit(p - (p0 + n * y));
                    }
                }
            }
        }
    }
    // Whole spheres are tested although half of each is buried in the cylinder. For a start
    // outside the capsule, the buried half is reached later than the outer surface, so the nearest
    // hit is the true one.
    for (Vector3 end : {p0, p1}) {
        float t;
        if (RaySphere(origin, dir, end, radius, best, t)) {
            best = t;
            found = true;
            Vector3 p = origin + dir * t;
            hit.distance = t;
            hit.point = p;
            hit.normal = Unit(p - end);
        }
    }
    return found;
}

bool Intersect::RayBox(Vector3 origin, Vector3 dir, const Obb& box, float maxDistance, ShapeHit& hit)
{
    Vector3 o = box.ToLocal(origin);
    // The box's axes are orthonormal, so the turn into its frame keeps lengths and t is valid in
    // world space too.
    Vector3 d = box.ToLocalDirection(dir);
    float t;
    int axis;
    float sign;
    if (!RayAabbLocal(o, d, box.extents, maxDistance, t, axis, sign))
        return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = box.axis[axis] * sign;
    return true;
}

bool Intersect::RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxDistance, float& t)
{
    Vector3 e1 = b - a;
    Vector3 e2 = c - a;
    Vector3 p = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, p);
    // Corners near the float range overflow the products to infinities and
    // NaNs; every test below is written so that a NaN fails it.
    if (!(Mathf::Abs(det) >= 1e-30f) || !Mathf::IsFinite(det))
        return false;
    float inv = 1.0f / det;
    Vector3 s = origin - a;
    // u and v are the weights of b and c at the hit point; a takes the remaining 1 - u - v.
    float u = Vector3::Dot(s, p) * inv;
    if (!(u >= -kEdgeSlack && u <= 1.0f + kEdgeSlack))
        return false;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(dir, q) * inv;
    if (!(v >= -kEdgeSlack && u + v <= 1.0f + kEdgeSlack))
        return false;
    float root = Vector3::Dot(e2, q) * inv;
    if (!(root >= 0.0f && root <= maxDistance))
        return false;
    t = root;
    return true;
}

bool Intersect::SphereCastBox(Vector3 origin, float radius, Vector3 dir, const Obb& box, float maxDistance,
                              ShapeHit& hit)
{
    // The swept sphere's centre meets the box grown by the radius: three
    // slabs for the faces and a capsule along each of the twelve edges.
    Vector3 o = box.ToLocal(origin);
    Vector3 d = box.ToLocalDirection(dir);
    Vector3 e = box.extents;
    bool found = false;
    float best = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // The box is grown along one axis at a time. Growing them together would push the corners
        // out too far: with radius 1 a corner would lie 1.73 from the real one.
        Vector3 grown = e;
        grown[axis] += radius;
        float t;
        int hitAxis;
        float sign;
        // Only an entry through the grown face is a face contact; the side faces of this slab
        // still lie at the ungrown size.
        if (RayAabbLocal(o, d, grown, best, t, hitAxis, sign) && hitAxis == axis) {
            best = t;
            found = true;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        // The signs su and sv pick one of the four edges parallel to this axis. The capsules'
        // round ends cover the box's corners as well.
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f})
            for (float sv : {-1.0f, 1.0f}) {
                Vector3 p0, p1;
                p0[axis] = -e[axis];
                p1[axis] = e[axis];
                p0[u] = p1[u] = su * e[u];
                p0[v] = p1[v] = sv * e[v];
                ShapeHit edge;
                if (RayCapsule(o, d, p0, p1, radius, best, edge)) {
                    best = edge.distance;
                    found = true;
                }
            }
    }
    if (!found)
        return false;
    // Only the distance is carried over from the candidates, since the edge hits were found in the
    // box's frame and lie on the grown surface.
    Vector3 centre = origin + dir * best;
    Vector3 contact = ClosestPointOnBox(centre, box);
    hit.distance = best;
    hit.point = contact;
    Vector3 n = centre - contact;
    // With a zero radius the centre can coincide with the contact, leaving no direction between
    // them, so the normal faces back along the cast.
    hit.normal = n.sqrMagnitude() > 0.0f ? Unit(n) : -dir;
    return true;
}

bool Intersect::SphereCastTriangle(Vector3 origin, float radius, Vector3 dir, Vector3 a, Vector3 b, Vector3 c,
                                   float maxDistance, ShapeHit& hit)
{
    if ((ClosestPointOnTriangle(origin, a, b, c) - origin).sqrMagnitude() <= radius * radius)
        return false;
    Vector3 n = Unit(Vector3::Cross(b - a, c - a));
    // A collapsed triangle has no normal and goes straight to the edge capsules.
    if (n.sqrMagnitude() > 0.0f) {
        float dist = Vector3::Dot(origin - a, n);
        // Turns the normal towards the sphere's side, so both sides of the triangle can be hit.
        if (dist < 0.0f) {
            n = -n;
            dist = -dist;
        }
        float approach = -Vector3::Dot(dir, n);
        // Touching the face first needs the sphere clear of the plane at the
        // start; otherwise the first contact is on an edge.
        if (dist > radius && approach > 0.0f) {
            // The gap to the plane closes at the rate of approach: distance 5, radius 1 and
            // approach 0.5 give t = 8.
            float t = (dist - radius) / approach;
            if (t <= maxDistance) {
                Vector3 contact = origin + dir * t - n * radius;
                if (PointInTriangle(contact, a, b, c)) {
                    hit.distance = t;
                    hit.point = contact;
                    hit.normal = n;
                    // The sphere cannot touch the triangle before its plane, so a contact within
                    // the face is the earliest and the edges need no test.
                    return true;
                }
            }
        }
    }
    bool found = false;
    float best = maxDistance;
    const Vector3 corners[3] = {a, b, c};
    // The modulo closes the loop with the edge from c back to a, and the capsules' ends cover the
    // corners.
    for (int i = 0; i < 3; ++i) {
        ShapeHit edge;
        if (RayCapsule(origin, dir, corners[i], corners[(i + 1) % 3], radius, best, edge)) {
            best = edge.distance;
            found = true;
        }
    }
    if (!found)
        return false;
    Vector3 centre = origin + dir * best;
    Vector3 contact = ClosestPointOnTriangle(centre, a, b, c);
    hit.distance = best;
    hit.point = contact;
    Vector3 toCentre = centre - contact;
    hit.normal = toCentre.sqrMagnitude() > 0.0f ? Unit(toCentre) : -dir;
    return true;
}

} // namespace engine
